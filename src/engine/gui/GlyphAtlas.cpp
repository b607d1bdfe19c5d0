/*
 * Packs glyph pictures left to right on the shelves of the newest page, opening another page only
 * when neither a shelf nor the space below has room. TryAllocate reserves a slot and works out its
 * uv; Write then copies the pixels there. After Clear the same places are handed out again, so
 * slots from before it must no longer be used.
 */
#include "engine/gui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine::gui {

void GlyphAtlas::AddPage() {
    // After Clear an old image is taken again; its pixels are already zeroed, so only the shelves
    // start over.
    if (_used == _pages.size()) {
        auto img = std::make_shared<engine::Image>();
        img->width = img->height = _pageSize;
        img->rgba.assign(static_cast<size_t>(_pageSize) * _pageSize * 4, 0);
        img->name = "glyph atlas " + std::to_string(_pages.size());
        _pages.push_back(std::move(img));
    }
    ++_used;
    _shelves.clear();
    _nextShelfY = 0;
}

void GlyphAtlas::Clear() {
    for (size_t i = 0; i < _used; ++i) {
        std::fill(_pages[i]->rgba.begin(), _pages[i]->rgba.end(), uint8_t{0});
        ++_pages[i]->version;
    }
    _used = 0;
    _shelves.clear();
    _nextShelfY = 0;
}

bool GlyphAtlas::TryAllocate(int w, int h, Slot& out) {
    const int gw = w + 2, gh = h + 2;  // a clear border keeps neighbours out of filtering
    if (gw > _pageSize || gh > _pageSize)
        throw std::invalid_argument("glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                                    " does not fit an atlas page");
    if (_used == 0) AddPage();
    for (;;) {
        Image* page = _pages[_used - 1].get();
        // A shelf 20 high takes heights 15 to 20 with the border, so pictures 13 to 18 high.
        for (Shelf& s : _shelves) {
            // Shelves take glyphs up to their height, but not much smaller ones: less waste.
            if (gh <= s.height && gh * 4 >= s.height * 3 && s.x + gw <= _pageSize) {
                out = Slot{page, s.x + 1, s.y + 1};
                s.x += gw;
                out.uvMin = Vec2(out.x, out.y) / float(_pageSize);
                out.uvMax = Vec2(out.x + w, out.y + h) / float(_pageSize);
                return true;
            }
        }
        if (_nextShelfY + gh <= _pageSize) {
            _shelves.push_back(Shelf{_nextShelfY, gh, 0});
            _nextShelfY += gh;
            Shelf& s = _shelves.back();
            out = Slot{page, 1, s.y + 1};
            s.x = gw;
            out.uvMin = Vec2(out.x, out.y) / float(_pageSize);
            out.uvMax = Vec2(out.x + w, out.y + h) / float(_pageSize);
            return true;
        }
        if (_used >= _maxPages) return false;
        // The new page has no shelves, so the next turn opens one at y 0; the size check above
        // guarantees it fits and the loop ends.
        AddPage();
    }
}

void GlyphAtlas::Write(const Slot& slot, int w, int h, const uint8_t* rgba) {
    engine::Image& img = *slot.page;
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = &img.rgba[(static_cast<size_t>(slot.y + row) * img.width + slot.x) * 4];
        std::memcpy(dst, rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    }
    ++img.version;
}

}  // namespace engine::gui
