#include "engine/gui/GlyphAtlas.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine::gui {

void GlyphAtlas::AddPage() {
    auto img = std::make_shared<engine::Image>();
    img->width = img->height = _pageSize;
    img->rgba.assign(static_cast<size_t>(_pageSize) * _pageSize * 4, 0);
    img->name = "glyph atlas " + std::to_string(_pages.size());
    _pages.push_back(std::move(img));
    _shelves.clear();
    _nextShelfY = 0;
    if (_pages.size() > 4) Log::Warn("glyph atlas: {} pages in use", _pages.size());
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int w, int h) {
    const int gw = w + 2, gh = h + 2;  // a clear border keeps neighbours out of filtering
    if (gw > _pageSize || gh > _pageSize)
        throw std::invalid_argument("glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                                    " does not fit an atlas page");
    if (_pages.empty()) AddPage();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (Shelf& s : _shelves) {
            // Shelves take glyphs up to their height, but not much smaller ones: less waste.
            if (gh <= s.height && gh * 4 >= s.height * 3 && s.x + gw <= _pageSize) {
                Slot slot{_pages.back().get(), s.x + 1, s.y + 1};
                s.x += gw;
                slot.uvMin = Vec2(slot.x, slot.y) / float(_pageSize);
                slot.uvMax = Vec2(slot.x + w, slot.y + h) / float(_pageSize);
                return slot;
            }
        }
        if (_nextShelfY + gh <= _pageSize) {
            _shelves.push_back(Shelf{_nextShelfY, gh, 0});
            _nextShelfY += gh;
            Shelf& s = _shelves.back();
            Slot slot{_pages.back().get(), 1, s.y + 1};
            s.x = gw;
            slot.uvMin = Vec2(slot.x, slot.y) / float(_pageSize);
            slot.uvMax = Vec2(slot.x + w, slot.y + h) / float(_pageSize);
            return slot;
        }
        AddPage();
    }
    throw std::logic_error("glyph atlas: no room on a fresh page");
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
