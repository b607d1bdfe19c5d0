/*
 * Keeps one GL texture per image address and uploads it again when the image's version, size or
 * name differs from the last upload. Get stamps an entry with the frame number that Collect last
 * set, and Collect erases entries whose stamp is too old. Calls that touch textures, the
 * destructor included, need the GL context that owns them to be current.
 */
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [image, e] : _entries) glDeleteTextures(1, &e.texture);
}

void TextureCache::Upload(Entry& e, const Image& image) {
    const bool valid =
        image.width > 0 && image.height > 0 && image.rgba.size() >= size_t(image.width) * image.height * 4;
    static const uint8_t white[4] = {255, 255, 255, 255};
    const int width = valid ? image.width : 1, height = valid ? image.height : 1;
    // Storage for every level at once: given level by level, the driver keeps each apart until
    // the first draw, then copies them all into one texture and frees them, a second copy of
    // every texture at load and holes in the heap after it.
    if (e.texture && (e.storedWidth != width || e.storedHeight != height)) {
        // Storage from glTexStorage2D cannot be resized, so a new size needs a new texture; the
        // name Get returned earlier is dead from here on.
        glDeleteTextures(1, &e.texture);
        e.texture = 0;
    }
    if (!e.texture) {
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // Counts halvings of the longer side: 5×3 has levels 5×3, 2×1 and 1×1, so 3. The loop that
        // fills the smaller levels must arrive at the same number.
        int levels = 1;
        while (_mipmaps && std::max(width, height) >> levels) ++levels;
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
        e.storedWidth = width, e.storedHeight = height;
    } else {
        glBindTexture(GL_TEXTURE_2D, e.texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    valid ? image.rgba.data() : white);
    if (_mipmaps) {
        // The smaller levels by 2×2 averages here: the software driver's own mipmap generation
        // costs more than a frame per texture.
        int w = width, h = height, level = 0;
        const std::vector<uint8_t>* src = valid ? &image.rgba : nullptr;
        while ((w > 1 || h > 1) && src) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            _scratch.resize(static_cast<size_t>(nw) * nh * 4);
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x)
                    for (int c = 0; c < 4; ++c) {
                        // The clamp matters once one side is down to 1: its single row or column
                        // is then averaged with itself.
                        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                        const auto at = [&](int px, int py) {
                            return (*src)[(static_cast<size_t>(py) * w + px) * 4 + c];
                        };
                        _scratch[(static_cast<size_t>(y) * nw + x) * 4 + c] =
                            static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                    }
            glTexSubImage2D(GL_TEXTURE_2D, ++level, 0, 0, nw, nh, GL_RGBA, GL_UNSIGNED_BYTE, _scratch.data());
            // The level just made becomes the next source and the other buffer is written next, so
            // no pass reads the buffer it writes.
            _level.swap(_scratch);
            src = &_level;
            w = nw, h = nh;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The image's own size is recorded even when one white texel was uploaded, so Get does not
    // upload an empty image on each call.
    e.version = image.version;
    e.width = image.width;
    e.height = image.height;
    if (e.name != image.name) e.name = image.name;
}

// A hit leaves the GL binding alone and an upload changes it on the active unit, so callers must
// bind the result themselves.
unsigned TextureCache::Get(const Image& image) {
    Entry& e = _entries[&image];
    if (!e.texture || e.version != image.version || e.width != image.width || e.height != image.height ||
        e.name != image.name)
        Upload(e, image);
    e.lastUsed = _frame;
    return e.texture;
}

void TextureCache::Collect(long frame, long frames) {
    _frame = frame;
    // With 300 frames allowed, a texture last stamped at frame 10 survives the sweep at 300 (age
    // 290) and goes at 360 (age 350).
    if (frame % 60 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
