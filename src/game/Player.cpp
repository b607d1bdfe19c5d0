/*
 * Switches the player's rig off and on, returns it to the spawn point and carries the lives
 * counter of the run. Start fills that static counter from Settings, so the mode has to be
 * selected before this component starts. The way back after a death is Enable, then
 * ResetToInitialPosition, then ToggleControllers, which searches active objects only.
 */
#include "game/Player.h"

#include <stdexcept>
#include <vector>

#include "controls/InputControl.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/Settings.h"

void Player::Reflect(engine::TypeBuilder<Player>& t) {
    t.Field("spawnPoint", &Player::spawnPoint).Required();
    t.StateProperty(
        "Lives", [](const Player&) { return Player::Lives; }, [](Player&, int v) { Player::Lives = v; });
    t.Op("Enable", &Player::Enable);
    t.Op("Disable", &Player::Disable);
    t.Op("ToggleControllers", &Player::ToggleControllers);
    t.Op("SetHiddenSpot", &Player::SetHiddenSpot);
    t.Op("ResetToInitialPosition", &Player::ResetToInitialPosition);
    // What GetHiddenSpot() returns, for playtests to read.
    t.State("hiddenSpot", &Player::_hiddenSpot);
}

void Player::Start() {
    Lives = Settings::Instance().Lives();
}

void Player::Enable() {
    SetChildrenActive(true);
}
void Player::Disable() {
    SetChildrenActive(false);
}

void Player::ToggleControllers(bool enabled) {
    auto* controller = gameObject().GetComponentInChildren<TouchScreenFPC>();
    // A controller below a disabled child is not found, so after Disable this throws until Enable
    // has run.
    if (!controller) throw std::logic_error(path() + " has no active TouchScreenFPC to toggle");
    controller->SetEnabled(enabled);
}

void Player::ResetToInitialPosition() {
    engine::SceneObject* body = PlayerRig::Body();
    // The body and the spawn point are both checked before anything moves, so a throw leaves the
    // rig where it was.
    if (!body) throw std::logic_error(std::string("no object tagged \"") + PLAYER_TAG + "\" to reset");
    engine::Transform* spawn = spawnPoint.Get();
    if (!spawn) throw std::logic_error(path() + " has no spawnPoint");
    // Local values put the body back on the root's origin, so moving the root below carries it to
    // the spawn point. In the rotation only y is set: normalizing turns 90 into 1 and leaves w at
    // 0, which is 180 degrees.
    body->transform().SetLocalPosition(engine::Vec3(0));
    // The half turn about the vertical axis the body was authored with.
    body->transform().SetLocalRotation(glm::normalize(engine::Quat(0, 0, 90, 0)));
    transform().SetPosition(spawn->position());
    transform().SetRotation(spawn->rotation());
    InputControl::ToggleControls(true);
}

void Player::SetChildrenActive(bool active) {
    // A child's hooks may reparent its siblings: walk a copy.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) child->gameObject().SetActive(active);
}

ZV_COMPONENT(Player, engine::Component)
