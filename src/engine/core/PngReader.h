#pragma once
#include <string>

#include "engine/core/Image.h"

namespace engine {

// Reads a PNG (or any image stb reads) as RGBA8. The size its header declares is checked before
// anything is decoded, so a small file that claims a huge image is refused, not allocated.
// Throws std::runtime_error naming the file.
ImagePtr ReadPng(const std::string& path);

}  // namespace engine
