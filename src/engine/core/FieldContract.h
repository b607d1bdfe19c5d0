#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// What a scene value of a field must hold beyond its type; the loader and `zevivor check`
// enforce it, and `zevivor check --describe TYPE` lists it.
struct FieldContract {
    bool required = false;      // a scene must set it (and not to null)
    std::optional<double> min;  // every number in the value, inclusive
    std::optional<double> max;
    size_t minCount = 0;  // a list holds at least this many entries
    std::string unit;     // "m/s", "s", "degrees", ...

    // "" when `v` keeps the contract, else why not.
    std::string Check(const Value& v) const;
    // "required, 0..20 m/s" and the like; empty when there is nothing to say.
    std::string Describe() const;
};

// Returned by TypeBuilder::Field and ::Property (and StructBuilder::Field) to state the field's
// contract:
//   t.Field("m_WalkSpeed", &TouchScreenFPC::m_WalkSpeed).Min(0).Unit("m/s");
class FieldSpec {
public:
    explicit FieldSpec(FieldContract& c) : _c(c) {}
    FieldSpec& Required() {
        _c.required = true;
        return *this;
    }
    FieldSpec& Min(double lo) {
        _c.min = lo;
        return *this;
    }
    FieldSpec& Range(double lo, double hi) {
        _c.min = lo;
        _c.max = hi;
        return *this;
    }
    FieldSpec& MinCount(size_t n) {
        _c.minCount = n;
        return *this;
    }
    FieldSpec& Unit(std::string unit) {
        _c.unit = std::move(unit);
        return *this;
    }

private:
    FieldContract& _c;
};

}  // namespace engine
