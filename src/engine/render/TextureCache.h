#pragma once
// GPU copies of CPU images, uploaded on first use and again whenever the image's `version`
// moves. Entries not drawn for a while are dropped, so images the GUI throws away do not pile
// up (and a new image at an old address is noticed by its size, name or version).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

class TextureCache {
public:
    // Material textures repeat and are mipmapped; the GUI's are clamped and drawn as they are.
    explicit TextureCache(bool mipmaps) : _mipmaps(mipmaps) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const Image& image);
    // What plain materials sample. Two texels, so that it has a mip level as the recipes'
    // textures do: the driver compiles a shader again for a texture of one level, and plain
    // materials then share the textured ones'.
    static Image MaterialWhite() { return WhiteImage(2); }
    // Call once a frame; drops what was not used for `frames` frames.
    void Collect(long frame, long frames = 300);
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        unsigned texture = 0;
        uint64_t version = 0;
        int width = 0, height = 0;              // the image's
        int storedWidth = 0, storedHeight = 0;  // the texture's (1×1 for an empty image)
        std::string name;
        long lastUsed = 0;
    };
    void Upload(Entry& e, const Image& image);
    bool _mipmaps;
    long _frame = 0;
    std::vector<uint8_t> _scratch, _level;  // mipmap levels on their way up
    std::unordered_map<const Image*, Entry> _entries;
};

}  // namespace engine
