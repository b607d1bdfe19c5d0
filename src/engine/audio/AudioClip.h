#pragma once
// A sound clip named in a scene or by code: a synth recipe in content/sounds (NAME.yaml), a
// WAV file there (NAME.wav), or a path under content/ ending in ".wav". Empty means none.
#include "engine/render/AssetName.h"

namespace engine {

struct AudioClipKind {
    static constexpr const char* NAME = "sound clip";
    static std::string Check(const std::string& name);  // ClipLibrary's answer
};

using AudioClip = AssetName<AudioClipKind>;

}  // namespace engine
