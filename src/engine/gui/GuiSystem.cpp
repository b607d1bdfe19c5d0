/*
 * Lays the GUI out afresh for each query: Collect takes the enabled canvases by sortingOrder, and
 * Visit flattens their objects into _entries, parents before children. DrawList emits the entries
 * from first to last and Raycast searches from the last, so what is drawn on top is hit first.
 * Both refill the shared _entries, so a list from an earlier Collect changes under its holder.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/core/InsertionSort.h"

#include <algorithm>

#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Rect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine::gui {
namespace {
GuiSystem* g_current = nullptr;

const ModuleRegistrar guiModule("gui", 10, [](const ModuleConfig&) { return std::make_unique<GuiSystem>(); });
}  // namespace

GuiSystem::GuiSystem() {
    FontLibrary::Get();
    _canvases.reserve(8);
    _entries.reserve(128);
    _drawList.quads.reserve(512);
    g_current = this;
}

GuiSystem::~GuiSystem() {
    // A later GuiSystem may have taken over g_current; destroying this one must not unset that.
    if (g_current == this) g_current = nullptr;
}

GuiSystem* GuiSystem::Current() {
    return g_current;
}

void GuiSystem::BeginFrame() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const auto& actions = input->state().pointerActions();
    if (!actions.empty()) _events.Process(actions, *this);
}

void GuiSystem::Visit(SceneObject& o, const SceneObject& root, const ScreenRect& parent, ScreenRect clip,
                      float scale) {
    if (!o.activeInHierarchy()) return;
    // A canvas inside a canvas is laid out as a root of its own.
    if (&o != &root && o.GetComponent<Canvas>()) return;
    const Rect* r = o.GetComponent<Rect>();
    // The root keeps `parent` as it is, already the canvas rectangle; an object without a Rect
    // passes its parent's rectangle on. `rect` stays in canvas units for the children, and only
    // `pixels` is scaled.
    ScreenRect rect = r && &o != &root ? r->Place(parent) : parent;
    ScreenRect pixels{rect.min * scale, rect.max * scale};
    if (Graphic* g = o.GetComponent<Graphic>(); g && g->isActiveAndEnabled())
        _entries.push_back(Entry{g, pixels, clip, scale});
    // Narrowed after the entry is stored, so an object's own graphic is not cut by its own clip,
    // only its descendants. `clip` is a copy, so siblings are unaffected.
    if (r && r->clip) clip = clip.Intersect(pixels);
    for (Transform* child : o.transform().children()) Visit(child->gameObject(), root, rect, clip, scale);
}

const std::vector<GuiSystem::Entry>& GuiSystem::Collect() {
    _entries.clear();
    _canvases.assign(Canvas::Enabled().begin(), Canvas::Enabled().end());
    InsertionSort(_canvases.begin(), _canvases.end(),
                  [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const ScreenRect screen{Vec2(0),
                            Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    for (Canvas* c : _canvases)
        Visit(c->gameObject(), c->gameObject(), c->canvasRect(), screen, c->scaleFactor());
    return _entries;
}

Graphic* GuiSystem::Raycast(Vec2 p) {
    const auto& entries = Collect();
    for (size_t i = entries.size(); i-- > 0;) {
        const Entry& e = entries[i];
        if (e.graphic->raycastTarget && e.rect.Contains(p) && e.clip.Contains(p)) return e.graphic;
    }
    return nullptr;
}

const GuiDrawList& GuiSystem::DrawList() {
    _drawList.Clear();
    // Set before any Emit, because Graphic::AddQuad uses the screen height to turn y up into y
    // down.
    _drawList.screenWidth = Screen::width();
    _drawList.screenHeight = Screen::height();
    for (const Entry& e : Collect()) e.graphic->Emit(_drawList, e.rect, e.clip, e.scale);
    return _drawList;
}

}  // namespace engine::gui
