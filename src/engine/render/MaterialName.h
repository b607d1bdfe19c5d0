#pragma once
// A material named in a scene: an entry of content/materials.yaml. Scene loading checks that it
// exists and that its texture file does. Changing the field is all it takes to recolour an object.
#include <string>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct MaterialName {
    std::string name;
    MaterialName() = default;
    MaterialName(std::string n) : name(std::move(n)) {}
    MaterialName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const MaterialName&, const MaterialName&) = default;
};

std::string CheckMaterialName(const std::string& name);

template <>
struct FieldTraits<MaterialName> {
    static const char* Name() { return "material"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, "a material name");
        return CheckMaterialName(v.asString());
    }
    static void Apply(MaterialName& m, const Value& v, RefResolver&) { m.name = v.isString() ? v.asString() : std::string(); }
    static Value ToValue(const MaterialName& m) { return m.empty() ? Value() : Value::String(m.name); }
};

template <>
struct OpArgTraits<MaterialName> {
    static constexpr ArgKind kind = ArgKind::String;
    static const TypeInfo* ComponentType() { return nullptr; }
    static MaterialName From(const OpArg& a) { return MaterialName(a.s); }
};

}  // namespace engine
