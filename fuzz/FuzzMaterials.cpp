// The material library: colours, recipes and texture settings, each material looked up.
#include "FuzzMain.h"
#include "engine/render/MaterialLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MaterialLibrary& lib = engine::MaterialLibrary::Get();
    try {
        lib.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
        lib.Check("wood");
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
