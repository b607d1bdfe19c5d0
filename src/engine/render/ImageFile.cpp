#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/PngReader.h"

namespace engine::ImageFile {

ImagePtr LoadPng(const std::string& path) {
    return ReadPng(path);
}

bool SavePng(const std::string& path, const Image& image) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine::ImageFile
