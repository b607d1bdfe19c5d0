// Sound recipes, rendered to samples.
#include "FuzzMain.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::Value recipe =
            engine::ParseYamlText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
        engine::SoundSynth::Render(recipe, "fuzz");
    } catch (const std::exception&) {
    }
    // Runs after a refused recipe as well as a rendered one, since the catch swallows the error
    // and falls through to here.
    fuzz::ForgetLog();
    return 0;
}
