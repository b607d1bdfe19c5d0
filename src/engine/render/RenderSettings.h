#pragma once
// Project-wide look of the house: the ambient light and the distance fog. Read from
// `settings: {render: {...}}` in content/project.yaml; colours are sRGB.
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

struct RenderSettings {
    Color ambient{0.035f, 0.035f, 0.045f, 1};  // very dark: the house is lit by lamps and the flashlight
    Color fogColor{0.0f, 0.0f, 0.0f, 1};
    float fogStart = 6.0f;  // metres from the camera
    float fogEnd = 28.0f;   // fully fogged; fog is off when end <= start
    // The largest side of the flashlight's shadow map; a view drawn smaller uses a smaller one.
    int shadowMapSize = 512;
    // The 3D view's size as a fraction of the frame; ZV_RENDER_SCALE overrides it for a run.
    float scale = 1.0f;

    // Throws DataError for a bad entry.
    static RenderSettings FromValue(const Value* render);
    // The `render:` map of a project's `settings:`, or the defaults when it has none.
    static RenderSettings FromProjectSettings(const Value& settings);
    // content/project.yaml of the content folder; defaults when absent.
    static RenderSettings LoadProject();
};

}  // namespace engine
