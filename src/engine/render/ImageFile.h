#pragma once
// PNG files in and out (stb_image).
#include <string>

#include "engine/core/Image.h"

namespace engine::ImageFile {

ImagePtr LoadPng(const std::string& path);  // throws std::runtime_error with the reason
// Writes RGBA rows top to bottom; creates the folder. False (and logged) when it cannot.
bool SavePng(const std::string& path, const Image& image);

}  // namespace engine::ImageFile
