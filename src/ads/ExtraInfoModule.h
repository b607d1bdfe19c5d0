#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Scrollbar.h"
#include "engine/gui/Text.h"

// The privacy information panel: a menu page with one button per list (permissions, personal
// information collected, information shared with third parties) and a reading page that shows
// the chosen list, built into the game as text resources. Persistent; the first one stays.
class ExtraInfoModule final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ExtraInfoModule>& t);
    static inline engine::RegisteredInstance<ExtraInfoModule> instance{engine::InstancePolicy::FirstStays};
    static ExtraInfoModule* Instance() { return instance.Get(); }

    engine::Ref<engine::gui::Button> btnCloseExtraInfoPanel;
    engine::Ref<engine::gui::Button> btnCloseShowInfoPanel;
    engine::Ref<engine::gui::Text> txtContent;
    engine::Ref<engine::gui::Scrollbar> sbContentScrollbar;
    engine::Ref<engine::SceneObject> extraInfoPanel;
    engine::Ref<engine::SceneObject> showInfoPanel;

    void OnCreate() override;
    void ShowExtraInfoPanel();
    void CloseExtraInfoPanel();
    void OpenShowInfoPanel(const std::string& buttonName);
    void CloseShowInfoPanel();
    void SetContentString(const std::string& content);
};
