/*
 * Loads an image file in two passes: the header is read first for its size, and the pixels are
 * decoded only if that size is within the limits.
 */
#include "engine/core/PngReader.h"

#include <stb_image.h>

#include <stdexcept>

#include "engine/core/Limits.h"

namespace engine {

ImagePtr ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels))
        throw std::runtime_error(path + ": not a readable image: " + stbi_failure_reason());
    // The product is taken in 64 bits because two int sides can multiply past the int range: 50000
    // x 50000 is 2.5 billion.
    if (w <= 0 || h <= 0 || w > limits::IMAGE_SIDE || h > limits::IMAGE_SIDE ||
        static_cast<long long>(w) * h > limits::IMAGE_PIXELS)
        throw std::runtime_error(path + ": declares " + std::to_string(w) + "x" + std::to_string(h) +
                                 " pixels, more than an image may hold (" +
                                 std::to_string(limits::IMAGE_SIDE) + " a side, " +
                                 std::to_string(limits::IMAGE_PIXELS) + " in all)");
    // The last argument asks for four channels whatever the file holds, so the copy below can rely
    // on w * h * 4 bytes.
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

}  // namespace engine
