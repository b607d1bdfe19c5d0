#pragma once
// A plain object held by value inside a component (a controller's look settings, a camera bob)
// is written in scene files as a map of its own fields:
//
//   struct Bob {
//       float range = 0.1f;
//       static void Reflect(engine::StructBuilder<Bob>& s) { s.Field("range", &Bob::range); }
//   };
//   t.Field("bob", &Walker::bob);        // in the component's Reflect; the scene: bob: {range: 0.2}
//
// Keys left out keep what the object already holds, so `set` in a playtest can change one field.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// FieldTraits wants the object types complete.
#include "engine/core/FieldContract.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <typename S>
struct StructField {
    std::string name;
    std::function<std::string(const Value&, RefResolver&)> check;
    std::function<void(S&, const Value&, RefResolver&)> apply;
    std::function<Value(const S&)> get;
    FieldContract contract;
};

template <typename S>
class StructBuilder {
public:
    template <typename M>
    FieldSpec Field(const std::string& name, M S::*member) {
        StructField<S> f;
        f.name = name;
        f.check = [](const Value& v, RefResolver& r) { return FieldTraits<M>::Check(v, r); };
        f.apply = [member](S& s, const Value& v, RefResolver& r) { FieldTraits<M>::Apply(s.*member, v, r); };
        f.get = [member](const S& s) { return FieldTraits<M>::ToValue(s.*member); };
        fields.push_back(std::move(f));
        return FieldSpec(fields.back().contract);
    }
    std::vector<StructField<S>> fields;
};

template <typename S>
concept ReflectedStruct = std::is_class_v<S> && requires(StructBuilder<S>& b) {
    S::Reflect(b);
};

namespace detail {
template <typename S>
const std::vector<StructField<S>>& StructFieldsOf() {
    static const std::vector<StructField<S>> fields = [] {
        StructBuilder<S> b;
        S::Reflect(b);
        return std::move(b.fields);
    }();
    return fields;
}

template <typename S>
const StructField<S>* FindStructField(const std::string& name) {
    for (const StructField<S>& f : StructFieldsOf<S>())
        if (f.name == name) return &f;
    return nullptr;
}
}  // namespace detail

template <typename S>
struct FieldTraits<S, std::enable_if_t<ReflectedStruct<S>>> {
    static const char* Name() { return "map of fields"; }
    static std::string Check(const Value& v, RefResolver& r) {
        if (v.isNull()) return "";
        if (!v.isMap()) return Expected(v, "a map of fields");
        for (const auto& [key, e] : v.entries()) {
            const StructField<S>* f = detail::FindStructField<S>(key);
            if (!f) {
                std::string names;
                for (const StructField<S>& g : detail::StructFieldsOf<S>())
                    names += (names.empty() ? "" : ", ") + g.name;
                return e.where() + ": no field \"" + key + "\" here (one of " + names + ")";
            }
            std::string err = f->check(e, r);
            if (err.empty()) err = f->contract.Check(e);
            if (!err.empty()) return err.rfind(e.where(), 0) == 0 ? err : e.where() + ": " + key + ": " + err;
        }
        return "";
    }
    static void Apply(S& m, const Value& v, RefResolver& r) {
        if (!v.isMap()) return;
        for (const auto& [key, e] : v.entries())
            if (const StructField<S>* f = detail::FindStructField<S>(key)) f->apply(m, e, r);
    }
    static Value ToValue(const S& m) {
        Value v = Value::Map();
        for (const StructField<S>& f : detail::StructFieldsOf<S>()) v.Set(f.name, f.get(m));
        return v;
    }
};

}  // namespace engine
