/*
 * Switches between the menu of privacy lists and the page that shows one of them. OnCreate
 * registers the module, finds both pages and wires the buttons; each list button then passes its
 * own name to OpenShowInfoPanel, which looks up the text in LISTS. Closing the reading page clears
 * it and returns to the menu.
 */
#include "ads/ExtraInfoModule.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"

namespace {

// Pairs a button's object name under ExtraInfoPanel with its text resource. OnCreate and
// OpenShowInfoPanel both walk this table, so a new row also needs a button of that name, or
// OnCreate throws.
constexpr std::array<std::pair<const char*, const char*>, 3> LISTS = {{
    {"btnPermissionList", "隐私政策清单文本/权限清单"},
    {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
    {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
}};

}  // namespace

void ExtraInfoModule::Reflect(engine::TypeBuilder<ExtraInfoModule>& t) {
    t.Field("btnCloseExtraInfoPanel", &ExtraInfoModule::btnCloseExtraInfoPanel).Required();
    t.Field("btnCloseShowInfoPanel", &ExtraInfoModule::btnCloseShowInfoPanel).Required();
    t.Field("txtContent", &ExtraInfoModule::txtContent).Required();
    t.Field("sbContentScrollbar", &ExtraInfoModule::sbContentScrollbar).Required();
    t.HostCallback("ShowExtraInfoPanel", &ExtraInfoModule::ShowExtraInfoPanel);
    t.Op("CloseExtraInfoPanel", &ExtraInfoModule::CloseExtraInfoPanel);
    t.Op("OpenShowInfoPanel", &ExtraInfoModule::OpenShowInfoPanel);
    t.Op("CloseShowInfoPanel", &ExtraInfoModule::CloseShowInfoPanel);
    t.Op("SetContentString", &ExtraInfoModule::SetContentString);
}

void ExtraInfoModule::OnCreate() {
    if (!instance.Register(*this).registered) {
        // A second module goes with its whole object and returns before any wiring, so its page
        // references stay empty.
        engine::SceneObject::Destroy(gameObject());
        return;
    }
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    engine::Transform* menu = transform().Find("ExtraInfoPanel");
    engine::Transform* reading = transform().Find("ShowInfoPanel");
    // A scene without these children fails here, on load, and not at the player's first tap.
    if (!menu || !reading)
        throw std::logic_error(path() + " needs the children ExtraInfoPanel and ShowInfoPanel");
    extraInfoPanel = &menu->gameObject();
    showInfoPanel = &reading->gameObject();
    for (const auto& [button, text] : LISTS) {
        engine::Transform* b = menu->Find(button);
        auto* click = b ? b->gameObject().GetComponent<engine::gui::Button>() : nullptr;
        if (!click) throw std::logic_error(menu->gameObject().path() + " has no " + button + " button");
        // The listener runs long after this loop, so it holds its own copy of the name.
        click->onClick.AddListener([this, name = std::string(button)] { OpenShowInfoPanel(name); });
    }
    btnCloseExtraInfoPanel->onClick.AddListener([this] { CloseExtraInfoPanel(); });
    btnCloseShowInfoPanel->onClick.AddListener([this] { CloseShowInfoPanel(); });
}

void ExtraInfoModule::ShowExtraInfoPanel() {
    // The host's call may land on a module that was not registered and has no pages; it is passed
    // on to the registered one.
    ExtraInfoModule* panel = Instance() ? Instance() : this;
    if (engine::SceneObject* menu = panel->extraInfoPanel.Get()) menu->SetActive(true);
}

void ExtraInfoModule::CloseExtraInfoPanel() {
    if (engine::SceneObject* menu = extraInfoPanel.Get()) menu->SetActive(false);
}

// The text is set before the pages turn, so a failed load returns with the menu still up. An
// unknown name is logged, and the reading page opens with the text it had.
void ExtraInfoModule::OpenShowInfoPanel(const std::string& buttonName) {
    const char* resource = nullptr;
    for (const auto& [button, text] : LISTS)
        if (buttonName == button) resource = text;
    if (!resource) {
        engine::Log::GameError("未找到文本");
    } else if (engine::gui::Text* content = txtContent.Get()) {
        try {
            content->SetText(engine::TextResources::Load(resource));
        } catch (const std::exception& e) {
            // The lists are built in: one missing is a broken build. Said, and the pages stay.
            engine::Log::Error("privacy list {}: {}", resource, e.what());
            return;
        }
    }
    if (engine::SceneObject* menu = extraInfoPanel.Get()) menu->SetActive(false);
    if (engine::SceneObject* reading = showInfoPanel.Get()) reading->SetActive(true);
}

void ExtraInfoModule::CloseShowInfoPanel() {
    if (engine::gui::Scrollbar* bar = sbContentScrollbar.Get()) {
        // Resets the scrollbar, so the next list does not open where this one was left.
        bar->SetValue(1.0f);
        bar->SetSize(1.0f);
    }
    if (engine::gui::Text* content = txtContent.Get()) content->SetText("");
    if (engine::SceneObject* menu = extraInfoPanel.Get()) menu->SetActive(true);
    if (engine::SceneObject* reading = showInfoPanel.Get()) reading->SetActive(false);
}

void ExtraInfoModule::SetContentString(const std::string& content) {
    if (engine::gui::Text* text = txtContent.Get()) text->SetText(content);
}

ZV_COMPONENT(ExtraInfoModule, engine::Component)
