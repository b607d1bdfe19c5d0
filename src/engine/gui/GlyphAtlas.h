#pragma once
// Pages of glyph pictures for text. Glyphs are packed on shelves as they are first needed;
// a full page starts the next one, up to a fixed number of pages, so any amount of distinct text
// takes bounded memory: when the last page is full the owner clears the atlas and starts over.
// Pages are RGBA: white with coverage in alpha for text, full colour for emoji, so one quad
// colour tints text and leaves emoji as they are.
#include <cstdint>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine::gui {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 512, size_t maxPages = 8) : _pageSize(pageSize), _maxPages(maxPages) {}

    struct Slot {
        engine::Image* page = nullptr;
        int x = 0, y = 0;
        Vec2 uvMin{0}, uvMax{0};
    };
    // Room for a w x h picture (with a one-pixel gap around it); false when every page is full.
    // Throws std::invalid_argument when it could never fit a page.
    bool TryAllocate(int w, int h, Slot& out);
    // Empties every page (they stay, cleared, so whoever holds one holds a valid picture).
    void Clear();
    // Copies straight RGBA rows into a slot and marks the page changed.
    void Write(const Slot& slot, int w, int h, const uint8_t* rgba);

    size_t pageCount() const { return _used; }
    size_t maxPages() const { return _maxPages; }
    const ImagePtr& page(size_t i) const { return _pages[i]; }
    int pageSize() const { return _pageSize; }

private:
    struct Shelf {
        int y, height, x;
    };
    void AddPage();
    int _pageSize;
    size_t _maxPages;
    size_t _used = 0;  // pages in use; those after it are cleared and wait to be used again
    std::vector<ImagePtr> _pages;
    std::vector<Shelf> _shelves;  // of the last page
    int _nextShelfY = 0;
};

}  // namespace engine::gui
