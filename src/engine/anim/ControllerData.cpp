/*
 * Checks parsed values as they are read, so that a wrong kind, an unknown or missing key or a
 * negative number ends in a DataError tied to the value concerned. The readers keep no state
 * between calls, and Number underlies NonNegative.
 */
#include "engine/anim/ControllerData.h"

namespace engine::animdata {

// Accepts a map that lacks some of the allowed keys, or all of them: RequireKey is what insists on
// one. The error names every allowed key, so a misspelling can be put right from the message.
void OnlyKeys(const Value& v, std::initializer_list<const char*> allowed, const char* what) {
    if (!v.isMap()) throw DataError(v, std::string(what) + ": expected a map, found " + v.kindName());
    for (const auto& [key, value] : v.entries()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (known) continue;
        std::string names;
        for (const char* a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
        throw DataError(value, "unknown key \"" + key + "\" in " + what + " (one of " + names + ")");
    }
}

const Value& RequireKey(const Value& map, const char* key) {
    const Value* v = map.Get(key);
    if (!v) throw DataError(map, std::string("missing \"") + key + "\"");
    return *v;
}

bool Bool(const Value& v) {
    if (!v.isBool()) throw DataError(v, "expected a boolean, found " + std::string(v.kindName()));
    return v.asBool();
}

float Number(const Value& v, const char* what) {
    if (!v.isNumber()) throw DataError(v, std::string(what) + ": expected a number, found " + v.kindName());
    return static_cast<float>(v.asNumber());
}

// Zero passes; the sign is tested after narrowing to float.
float NonNegative(const Value& v, const char* what) {
    float f = Number(v, what);
    if (f < 0) throw DataError(v, std::string(what) + " must not be negative");
    return f;
}

const std::string& Text(const Value& v, const char* what) {
    if (!v.isString()) throw DataError(v, std::string(what) + ": expected a name, found " + v.kindName());
    return v.asString();
}

}  // namespace engine::animdata
