#pragma once
// The `controller` field of an Animator: a path under content/animators/. Scene loading reads
// and checks the file, so a broken controller fails the scene with the controller's own place.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/FieldTraits.h"

namespace engine {

struct AnimatorControllerAsset {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;

    AnimatorControllerAsset() = default;
    // Loads at once; throws as AnimatorControllerLibrary::Load does.
    explicit AnimatorControllerAsset(const std::string& n)
        : name(n), controller(n.empty() ? nullptr : AnimatorControllerLibrary::Get().Load(n)) {}
    bool empty() const { return controller == nullptr; }
};

template <>
struct FieldTraits<AnimatorControllerAsset> {
    static const char* Name() { return "animation controller"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, "a controller path under animators/");
        return AnimatorControllerLibrary::Get().Check(v.asString());
    }
    static void Apply(AnimatorControllerAsset& m, const Value& v, RefResolver&) {
        m = AnimatorControllerAsset(v.isString() ? v.asString() : std::string());
    }
    static Value ToValue(const AnimatorControllerAsset& m) {
        return m.name.empty() ? Value() : Value::String(m.name);
    }
};

}  // namespace engine
