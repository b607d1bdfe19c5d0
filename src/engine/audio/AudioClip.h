#pragma once
// A sound clip named in a scene or by code: a synth recipe in content/sounds (NAME.yaml), a
// WAV file there (NAME.wav), or a path under content/ ending in ".wav". Empty means none.
// Scene loading checks that the named clip exists, so a typo is an error with its place.
#include <string>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct AudioClip {
    std::string name;

    AudioClip() = default;
    AudioClip(std::string n) : name(std::move(n)) {}
    AudioClip(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// Empty when the clip can be found, else why not (used by the field check below).
std::string CheckAudioClip(const std::string& name);

template <>
struct FieldTraits<AudioClip> {
    static const char* Name() { return "sound clip"; }
    static std::string Check(const Value& v, RefResolver&) {
        if (v.isNull()) return "";
        if (!v.isString()) return Expected(v, "a clip name");
        return CheckAudioClip(v.asString());
    }
    static void Apply(AudioClip& m, const Value& v, RefResolver&) { m.name = v.isString() ? v.asString() : std::string(); }
    static Value ToValue(const AudioClip& m) { return m.empty() ? Value() : Value::String(m.name); }
};

template <>
struct OpArgTraits<AudioClip> {
    static constexpr ArgKind kind = ArgKind::String;
    static const TypeInfo* ComponentType() { return nullptr; }
    static AudioClip From(const OpArg& a) { return AudioClip(a.s); }
};

}  // namespace engine
