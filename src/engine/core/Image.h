#pragma once
// A CPU-side RGBA8 image: sprites, font atlases and material textures are made of these and
// the renderer uploads them. Bump `version` after changing the pixels so the GPU copy follows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom, straight alpha
    uint64_t version = 1;
    std::string name;  // for messages: file path, emoji or recipe
};

using ImagePtr = std::shared_ptr<Image>;

// An opaque white square `side` texels wide: what untextured things sample.
inline Image WhiteImage(int side) {
    Image image;
    image.width = image.height = side;
    image.rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 255);
    image.name = "white";
    return image;
}

}  // namespace engine
