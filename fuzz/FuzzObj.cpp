// Wavefront OBJ meshes.
#include "FuzzMain.h"
#include "engine/render/ObjMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // The bytes go in through a string of explicit length, so zero bytes reach the parser too.
        engine::ObjMeshFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.obj");
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
