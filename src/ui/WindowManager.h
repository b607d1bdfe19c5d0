#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"
#include "ui/Window.h"

// The scene's windows by key. The newest manager is the one the static operations use.
class WindowManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WindowManager>& t);

    std::vector<engine::Ref<Window>> canvasWindows;
    std::unordered_map<std::string, engine::Ref<Window>> windows;
    bool showTutorial = false;
    bool wasLoadingScreenShown = false;

    static inline engine::RegisteredInstance<WindowManager> instance{engine::InstancePolicy::NewestWins};

    // A key this scene did not register throws std::out_of_range and changes nothing.
    static void Open(const std::string& windowKey);
    static void Close(const std::string& windowKey);
    static void CloseAll();
    static bool AnyOpen();
    static Window& Find(const std::string& windowKey);

    void OnCreate() override;
    void Start() override;

private:
    static WindowManager& Current();
    // Scene actions call these.
    void OpenWindow(const std::string& key) { Open(key); }
    void CloseWindow(const std::string& key) { Close(key); }
    void CloseAllWindows() { CloseAll(); }
};
