/*
 * Tests a value against the limits declared for a field and puts those limits into words. Check()
 * returns an empty string for a value that passes, otherwise the first problem found: null, then
 * entry count, then range. Range messages end with the text from Describe().
 */
#include "engine/core/FieldContract.h"

#include <fmt/core.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {
std::string Number(double v) {
    std::string s = fmt::format("{}", v);
    return s;
}

// Searches nested lists to any depth and stops at the first bad number; limits are inclusive. With
// 0 to 1, [0.5, [2]] fails on the 2. Values that are neither numbers nor lists pass.
std::string CheckNumbersIn(const Value& v, const FieldContract& c) {
    if (v.isNumber()) {
        const double x = v.asNumber();
        // NaN compares false with both limits, so only the finite test catches it.
        if (!std::isfinite(x) || (c.min && x < *c.min) || (c.max && x > *c.max))
            return Number(x) + " is out of range: " + c.Describe();
        return "";
    }
    if (v.isList())
        for (const Value& e : v.list()) {
            std::string err = CheckNumbersIn(e, c);
            if (!err.empty()) return err;
        }
    return "";
}
}  // namespace

std::string FieldContract::Check(const Value& v) const {
    if (required && v.isNull()) return "is required and cannot be null";
    if (minCount > 0 && v.isList() && v.size() < minCount)
        return fmt::format("needs at least {} entries, found {}", minCount, v.size());
    if (min || max) return CheckNumbersIn(v, *this);
    return "";
}

std::string FieldContract::Describe() const {
    std::vector<std::string> parts;
    if (required) parts.emplace_back("required");
    std::string range;
    if (min && max)
        range = Number(*min) + ".." + Number(*max);
    else if (min)
        range = ">= " + Number(*min);
    else if (max)
        range = "<= " + Number(*max);
    if (!range.empty() || !unit.empty())
        parts.push_back(range + (range.empty() || unit.empty() ? "" : " ") + unit);
    if (minCount > 0) parts.push_back(fmt::format("at least {} entries", minCount));
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace engine
