#pragma once
// A picture for images and icons, named in scenes either by a PNG file (a path ending in
// ".png": relative to the scene file, the working folder or content/) or by one emoji
// ("🔦"), drawn from the emoji font. Equal names are the same sprite.
#include <string>

#include "engine/core/FieldTraits.h"
#include "engine/core/Image.h"
#include "engine/core/SceneObject.h"

namespace engine::gui {

struct Sprite {
    std::string name;
    ImagePtr image;

    explicit operator bool() const { return image != nullptr; }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace engine::gui

namespace engine {

template <>
struct FieldTraits<gui::Sprite> {
    static const char* Name() { return "sprite"; }
    static std::string Check(const Value& v, RefResolver& r);
    static void Apply(gui::Sprite& m, const Value& v, RefResolver& r);
    static Value ToValue(const gui::Sprite& m);
};

}  // namespace engine
