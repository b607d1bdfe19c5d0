#pragma once
// PNG files in (stb_image) and out (libpng).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Image.h"

namespace engine::ImageFile {

ImagePtr LoadPng(const std::string& path);  // throws std::runtime_error with the reason
// Writes RGBA rows top to bottom; creates the folder. False (and logged) when it cannot.
bool SavePng(const std::string& path, const Image& image);
// The same for rows handed over one at a time, top first, by `row(y)`: each width×4 bytes, read
// before the next call.
bool SavePng(const std::string& path, int width, int height, const std::function<const uint8_t*(int)>& row);

}  // namespace engine::ImageFile
