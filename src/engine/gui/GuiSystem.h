#pragma once
// The GUI service. At the start of each frame (after input) it delivers the frame's pointer
// actions to GUI objects through its event system.
//
// For the renderer: `GuiSystem::Current()->DrawList()` gives the GUI as it stands, as textured
// quads in screen pixels (origin top left, y down), back to front. Call it once per drawn frame,
// after the frame's updates (EngineModule::Draw is the place); each call lays the GUI out anew.
// Textures are engine::Image pixels that live for the whole process (sprites
// and glyph atlas pages); re-upload one when its `version` changes.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/ScreenRect.h"

namespace engine::gui {

class Canvas;
class Graphic;

class GuiSystem final : public EngineModule {
public:
    // Opens the fonts: throws std::runtime_error naming what was looked for when one is missing.
    GuiSystem();
    ~GuiSystem() override;
    static GuiSystem* Current();

    void BeginFrame() override;
    void OnSceneUnloading(Scene&) override { _events.Clear(); }

    const GuiDrawList& DrawList();

    // The topmost hit-testable graphic at a screen point (pixels, y up), laid out now.
    Graphic* Raycast(Vec2 screenPoint);

    EventSystem& events() { return _events; }

    struct Entry {
        Graphic* graphic;
        ScreenRect rect;  // pixels, y up
        ScreenRect clip;
        float scale;
    };
    // Every enabled graphic of every enabled canvas in draw order, laid out now. Valid until
    // the scene changes.
    const std::vector<Entry>& Collect();

private:
    void Visit(SceneObject& o, const SceneObject& root, const ScreenRect& parent, ScreenRect clip,
               float scale);

    EventSystem _events;
    GuiDrawList _drawList;
    std::vector<Canvas*> _canvases;
    std::vector<Entry> _entries;
};

}  // namespace engine::gui
