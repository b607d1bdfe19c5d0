#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ScreenRect.h"

namespace engine::gui {

// The root of a screen-space GUI. Its children are laid out in canvas units; the canvas scales
// them so that `referenceResolution` fits the screen (the smaller of the two ratios). Canvases
// draw in `sortingOrder`, then in the order they came to life; inside one, hierarchy order.
class Canvas final : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    Vec2 referenceResolution{1280, 720};  // zero: one canvas unit is one pixel
    int sortingOrder = 0;

    float scaleFactor() const;
    ScreenRect canvasRect() const;  // the whole screen, in canvas units

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::gui
