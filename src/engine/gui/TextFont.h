#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine::gui {

// The typeface of a text: the game's sans serif, or a brush hand for what people wrote (notes).
enum class TextFont : uint8_t { Sans, Hand };

}  // namespace engine::gui

template <>
struct engine::EnumNames<engine::gui::TextFont> {
    using F = gui::TextFont;
    static constexpr std::pair<const char*, F> values[] = {{"Sans", F::Sans}, {"Hand", F::Hand}};
};
