#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [image, e] : _entries) glDeleteTextures(1, &e.texture);
}

void TextureCache::Upload(Entry& e, const Image& image) {
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool valid = image.width > 0 && image.height > 0 && image.rgba.size() >= size_t(image.width) * image.height * 4;
    static const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? image.width : 1, valid ? image.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, valid ? image.rgba.data() : white);
    if (_mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = image.version;
    e.width = image.width;
    e.height = image.height;
    if (e.name != image.name) e.name = image.name;
}

unsigned TextureCache::Get(const Image& image) {
    Entry& e = _entries[&image];
    if (!e.texture || e.version != image.version || e.width != image.width || e.height != image.height || e.name != image.name)
        Upload(e, image);
    e.lastUsed = _frame;
    return e.texture;
}

void TextureCache::Collect(long frame, long frames) {
    _frame = frame;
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
