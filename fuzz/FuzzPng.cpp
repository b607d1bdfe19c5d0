// Images as sprites and textures read them: header first, then the pixels.
#include "FuzzMain.h"
#include "engine/core/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::WriteInput(data, size, "image.png");
    try {
        engine::ReadPng(file);
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
