/*
 * Keeps one count and writes it to two labels. Start looks up the bag's widgets and sets both
 * icons but leaves the text alone. FoundSkull raises the count and has UpdateBagText rewrite both
 * labels from it.
 */
#include "interaction/SkullsBag.h"

#include <string>

#include "game/Settings.h"

void SkullsBag::Reflect(engine::TypeBuilder<SkullsBag>& t) {
    t.Field("found", &SkullsBag::found).Range(0, 1000000);
    t.Field("total", &SkullsBag::total).Range(0, 1000000);
    t.Field("endGameCounter", &SkullsBag::endGameCounter).Required();
    t.Field("skullIcon", &SkullsBag::skullIcon);
    t.Field("chickenIcon", &SkullsBag::chickenIcon);
    t.Op("FoundSkull", &SkullsBag::FoundSkull);
    t.Op("UpdateBagText", &SkullsBag::UpdateBagText);
}

void SkullsBag::Start() {
    imageComponent = GetComponent<engine::gui::Image>();
    skullCounter = gameObject().GetComponentInChildren<engine::gui::Text>();
    if (engine::SceneObject* end = endGameCounter.Get())
        _endGameImage = end->GetComponent<engine::gui::Image>();
    // Any mode other than Skull gets the chicken icon.
    const engine::gui::Sprite& icon =
        Settings::Instance().Mode() == Settings::GameModes::Skull ? skullIcon : chickenIcon;
    if (engine::gui::Image* image = imageComponent.Get()) image->sprite = icon;
    if (engine::gui::Image* image = _endGameImage.Get()) image->sprite = icon;
}

// With found at 2 and total at 8, one call leaves found at 3 and shows "3/8".
void SkullsBag::FoundSkull() {
    ++found;
    UpdateBagText();
}

void SkullsBag::UpdateBagText() {
    const std::string text = std::to_string(found) + "/" + std::to_string(total);
    if (engine::gui::Text* counter = skullCounter.Get()) counter->SetText(text);
    // The win screen's label is looked up on each update, unlike its image, which Start keeps.
    if (engine::SceneObject* end = endGameCounter.Get())
        if (auto* counter = end->GetComponentInChildren<engine::gui::Text>()) counter->SetText(text);
}

ZV_COMPONENT(SkullsBag, engine::Component)
