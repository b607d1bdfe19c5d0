#pragma once
// A scene-set name of an asset (a sound clip, a mesh, a material): a string that scene loading
// checks against its library, so a missing file or a typo is an error with its place in the
// scene rather than a silent gap. `Kind` says what it names and how to check it:
//   struct Kind { static constexpr const char* NAME = "mesh"; static std::string Check(const std::string&);
//   };
#include <string>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <typename Kind>
struct AssetName {
    std::string name;  // empty: none

    AssetName() = default;
    AssetName(std::string n) : name(std::move(n)) {}
    AssetName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const AssetName&, const AssetName&) = default;
};

template <typename Kind>
struct FieldTraits<AssetName<Kind>> {
    static const char* Name() { return Kind::NAME; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, (std::string("a ") + Kind::NAME + " name").c_str());
        return Kind::Check(v.asString());
    }
    static void Apply(AssetName<Kind>& m, const Value& v, RefResolver&) {
        m.name = v.isString() ? v.asString() : std::string();
    }
    static Value ToValue(const AssetName<Kind>& m) { return m.empty() ? Value() : Value::String(m.name); }
};

template <typename Kind>
struct OpArgTraits<AssetName<Kind>> {
    static constexpr ArgKind kind = ArgKind::String;
    static const TypeInfo* ComponentType() { return nullptr; }
    static AssetName<Kind> From(const OpArg& a) { return AssetName<Kind>(a.s); }
};

}  // namespace engine
