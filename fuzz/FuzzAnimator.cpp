// Animation controllers: parameters, states, clips, transitions, events.
#include "FuzzMain.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::Value root =
            engine::ParseYamlText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
        // Bad YAML and a bad controller both end in the catch below; an exception of another type
        // would leave the function and stop the fuzzer.
        engine::AnimatorController::Parse(root, "fuzz.yaml");
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
