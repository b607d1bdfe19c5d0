#pragma once
// A mesh named in a scene (see MeshLibrary for the forms). Scene loading checks it exists.
#include <string>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct MeshName {
    std::string name;
    MeshName() = default;
    MeshName(std::string n) : name(std::move(n)) {}
    MeshName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const MeshName&, const MeshName&) = default;
};

std::string CheckMeshName(const std::string& name);

template <>
struct FieldTraits<MeshName> {
    static const char* Name() { return "mesh"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, "a mesh name");
        return CheckMeshName(v.asString());
    }
    static void Apply(MeshName& m, const Value& v, RefResolver&) { m.name = v.isString() ? v.asString() : std::string(); }
    static Value ToValue(const MeshName& m) { return m.empty() ? Value() : Value::String(m.name); }
};

}  // namespace engine
