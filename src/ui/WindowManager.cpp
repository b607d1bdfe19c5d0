/*
 * Turns window keys into windows and opens or closes them for callers that hold no pointer to any.
 * OnCreate fills the map from the authored list, and Find is the lookup behind both Open and
 * Close. AnyOpen and CloseAll walk the list instead, so they also reach windows that a failed
 * registration left out of the map.
 */
#include "ui/WindowManager.h"

#include <stdexcept>

void WindowManager::Reflect(engine::TypeBuilder<WindowManager>& t) {
    t.Field("canvasWindows", &WindowManager::canvasWindows);
    t.Field("showTutorial", &WindowManager::showTutorial);
    t.Field("wasLoadingScreenShown", &WindowManager::wasLoadingScreenShown);
    t.Op("Open", &WindowManager::OpenWindow);
    t.Op("Close", &WindowManager::CloseWindow);
    t.Op("CloseAll", &WindowManager::CloseAllWindows);
}

void WindowManager::OnCreate() {
    instance.Register(*this);
    // Emptied first because emplace refuses a key that is already there, even one left by an
    // earlier run.
    windows.clear();
    for (size_t i = 0; i < canvasWindows.size(); ++i) {
        Window* w = canvasWindows[i].Get();
        if (!w)
            throw std::invalid_argument("canvasWindows[" + std::to_string(i) +
                                        "] is empty; windows after it are not registered");
        // A second window with a key stops the registration there, as a dictionary would.
        if (!windows.emplace(w->key, w).second)
            throw std::invalid_argument("an item with the same key has already been added: \"" + w->key +
                                        "\" (" + w->path() + "); windows after it are not registered");
    }
}

void WindowManager::Start() {
    // The flag is set after Open returns, so a missing "tutorial" key throws and leaves it false.
    if (showTutorial && !wasLoadingScreenShown) {
        Open("tutorial");
        wasLoadingScreenShown = true;
    }
}

WindowManager& WindowManager::Current() {
    return instance.Require("WindowManager");
}

Window& WindowManager::Find(const std::string& windowKey) {
    WindowManager& m = Current();
    auto it = m.windows.find(windowKey);
    if (it == m.windows.end())
        throw std::out_of_range("the given key \"" + windowKey + "\" was not present in the windows");
    // The map keeps its entry when a window is destroyed, so a key can be found and still lead to
    // nothing.
    Window* w = it->second.Get();
    if (!w) throw std::logic_error("window \"" + windowKey + "\" has been destroyed");
    return *w;
}

void WindowManager::Open(const std::string& windowKey) {
    Find(windowKey).Open();
}

void WindowManager::Close(const std::string& windowKey) {
    Find(windowKey).Close();
}

bool WindowManager::AnyOpen() {
    for (const engine::Ref<Window>& w : Current().canvasWindows)
        if (const Window* window = w.Get(); window && window->isOpen()) return true;
    return false;
}

void WindowManager::CloseAll() {
    for (const engine::Ref<Window>& w : Current().canvasWindows)
        if (Window* window = w.Get()) window->Close();
}

ZV_COMPONENT(WindowManager, engine::Component)
