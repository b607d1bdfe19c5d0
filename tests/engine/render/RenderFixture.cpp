/*
 * Saves a test's image as a PNG under build/test-images in the source tree.
 */
#include "RenderFixture.h"

#include "engine/render/ImageFile.h"

namespace rendertest {

void RenderFixture::Keep(const engine::Image& image, const std::string& name) {
    engine::ImageFile::SavePng(std::string(ZV_SOURCE_DIR) + "/build/test-images/" + name + ".png", image);
}

}  // namespace rendertest
