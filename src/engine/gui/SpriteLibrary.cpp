/*
 * Turns a sprite name from a scene into an image, read from a PNG file or rendered from the emoji
 * font, and caches it by name. The field traits at the end connect this to scene loading: Check
 * reports a bad name as text, Apply stores the sprite, and ToValue writes the name back. Loading
 * errors travel as exceptions until Check catches them.
 */
#include "engine/gui/SpriteLibrary.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/PngReader.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/Utf8.h"

namespace engine::gui {

namespace fs = std::filesystem;

namespace {
// Ignores case, so "ICON.PNG" counts as a file; the cast to unsigned char is needed because
// tolower is undefined for negative values.
bool EndsWithPng(const std::string& n) {
    if (n.size() < 4) return false;
    std::string tail = n.substr(n.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}
}  // namespace

SpriteLibrary::SpriteLibrary() : _contentRoot(std::string(ZV_SOURCE_DIR) + "/content") {}

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary library;
    return library;
}

Sprite SpriteLibrary::Load(const std::string& name, const std::string& relativeTo) {
    if (name.empty()) return Sprite{};
    // The key is the name alone, so `relativeTo` matters only for the first successful load of a
    // name.
    auto it = _cache.find(name);
    if (it != _cache.end()) return Sprite{name, it->second};
    ImagePtr img = EndsWithPng(name) ? LoadPng(name, relativeTo) : LoadEmoji(name);
    img->name = name;
    // Reached only on success: a failed load throws earlier and is tried again next time.
    _cache.emplace(name, img);
    return Sprite{name, img};
}

ImagePtr SpriteLibrary::LoadPng(const std::string& name, const std::string& relativeTo) {
    std::vector<fs::path> tried;
    fs::path p(name);
    if (p.is_absolute()) {
        tried.push_back(p);
    } else {
        // Order decides which file wins when several exist: beside the scene first, then the
        // working folder, then content/.
        if (!relativeTo.empty()) tried.push_back(fs::path(relativeTo).parent_path() / p);
        tried.push_back(p);
        tried.push_back(fs::path(_contentRoot) / p);
    }
    for (const fs::path& candidate : tried) {
        if (!fs::exists(candidate)) continue;
        try {
            // The first existing candidate is final; if it cannot be read, the later ones are not
            // tried.
            return ReadPng(candidate.string());
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("sprite ") + e.what());
        }
    }
    std::string where;
    for (const fs::path& c : tried) where += (where.empty() ? "" : ", ") + c.string();
    throw std::runtime_error("sprite file \"" + name + "\" not found (looked at " + where + ")");
}

ImagePtr SpriteLibrary::LoadEmoji(const std::string& name) {
    // One emoji, optionally with its presentation selector.
    uint32_t cp = 0;
    int count = 0;
    for (size_t i = 0; i < name.size();) {
        uint32_t c = NextCodepoint(name, i);
        // Presentation selectors do not count as characters, so an emoji followed by U+FE0F still
        // has a count of 1.
        if (c == 0xFE0F || c == 0xFE0E) continue;
        cp = c;
        ++count;
    }
    // Emoji built from several code points, such as flags, are rejected here too.
    if (count != 1)
        throw std::runtime_error("sprite \"" + name + "\" is neither a .png file nor a single emoji");
    FontLibrary& fonts = FontLibrary::Get();
    ImagePtr img = fonts.RenderEmoji(cp);
    if (!img) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", cp);
        throw std::runtime_error("sprite \"" + name + "\": the emoji font " + fonts.emojiFace().file +
                                 " has no " + hex);
    }
    return img;
}

}  // namespace engine::gui

namespace engine {

// An empty result means the value is accepted. The check really loads the sprite, so a following
// Apply finds it in the cache.
std::string FieldTraits<gui::Sprite>::Check(const Value& v, RefResolver&) {
    if (v.isNull()) return "";
    if (!v.isString()) return Expected(v, "a sprite (a .png file or an emoji)");
    try {
        gui::SpriteLibrary::Get().Load(v.asString(), v.mark().file ? *v.mark().file : "");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void FieldTraits<gui::Sprite>::Apply(gui::Sprite& m, const Value& v, RefResolver&) {
    if (v.isNull()) {
        m = gui::Sprite{};
        return;
    }
    m = gui::SpriteLibrary::Get().Load(v.asString(), v.mark().file ? *v.mark().file : "");
}

Value FieldTraits<gui::Sprite>::ToValue(const gui::Sprite& m) {
    // An unnamed sprite becomes null, which Apply reads back as an empty sprite.
    if (m.name.empty()) return {};
    return Value::String(m.name);
}

}  // namespace engine
