/*
 * Names the nine places where text can sit in its box, with the table that gives each its scene
 * name.
 */
#pragma once
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine::gui {

// The order carries meaning: TextLayout takes value / 3 as the row and value % 3 as the column, so
// MiddleRight, 5, is row 1, column 2.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine::gui

template <>
struct engine::EnumNames<engine::gui::TextAnchor> {
    using A = gui::TextAnchor;
    static constexpr std::pair<const char*, A> values[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight},
    };
};
