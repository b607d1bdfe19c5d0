#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine::ImageFile {

ImagePtr LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) throw std::runtime_error(path + ": " + stbi_failure_reason());
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    image->name = path;
    stbi_image_free(pixels);
    return image;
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
