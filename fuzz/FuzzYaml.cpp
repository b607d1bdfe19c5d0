// The YAML reader every loader starts from: limits, one document, UTF-8, quotes.
#include "FuzzMain.h"
#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::ParseYamlText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
