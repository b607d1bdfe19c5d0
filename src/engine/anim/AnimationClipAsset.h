#pragma once
// The `clip` field of an Animation: a path under content/clips/. Scene loading reads and checks
// the file, so a broken clip fails the scene with the clip's own place.
#include <memory>
#include <string>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/core/FieldTraits.h"

namespace engine {

struct AnimationClipAsset {
    std::string name;
    std::shared_ptr<const AnimationClipFile> loaded;

    AnimationClipAsset() = default;
    // Loads at once; throws as AnimationClipLibrary::Load does.
    explicit AnimationClipAsset(const std::string& n)
        : name(n), loaded(n.empty() ? nullptr : AnimationClipLibrary::Get().Load(n)) {}
    bool empty() const { return loaded == nullptr; }
};

template <>
struct FieldTraits<AnimationClipAsset> {
    static const char* Name() { return "animation clip"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, "a clip path under clips/");
        return AnimationClipLibrary::Get().Check(v.asString());
    }
    static void Apply(AnimationClipAsset& m, const Value& v, RefResolver&) {
        m = AnimationClipAsset(v.isString() ? v.asString() : std::string());
    }
    static Value ToValue(const AnimationClipAsset& m) {
        return m.name.empty() ? Value() : Value::String(m.name);
    }
};

}  // namespace engine
