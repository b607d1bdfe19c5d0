/*
 * Loads PNG files and saves them row by row. The overload for a whole image checks its buffer,
 * then hands the other one pointers into it.
 */
#include "engine/render/ImageFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PngReader.h"
#include "engine/render/PngWriter.h"

namespace engine::ImageFile {

ImagePtr LoadPng(const std::string& path) {
    return ReadPng(path);
}

bool SavePng(const std::string& path, int width, int height, const std::function<const uint8_t*(int)>& row) {
    PngWriter png;
    bool written = png.Open(path, width, height);
    // Stops at the first failed row, so Finish runs only after every row was written.
    for (int y = 0; written && y < height; ++y) written = png.WriteRow(row(y));
    if (written) written = png.Finish();
    if (!written) Log::Error("cannot write {}: {}", path, png.error());
    return written;
}

bool SavePng(const std::string& path, const Image& image) {
    const size_t row = static_cast<size_t>(std::max(image.width, 0)) * 4;
    // Keeps the row pointers inside the buffer: 2x3 pixels need 2 * 4 * 3 = 24 bytes.
    if (image.height > 0 && image.rgba.size() < row * image.height) {
        Log::Error("cannot write {}: {} bytes for {}x{} pixels", path, image.rgba.size(), image.width,
                   image.height);
        return false;
    }
    return SavePng(path, image.width, image.height, [&](int y) { return image.rgba.data() + y * row; });
}

}  // namespace engine::ImageFile
