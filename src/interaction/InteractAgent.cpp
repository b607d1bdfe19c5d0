#include "interaction/InteractAgent.h"

#include <algorithm>

#include "controls/InputControl.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/Player.h"
#include "interaction/Equipable.h"
#include "interaction/IHidingSpot.h"
#include "interaction/InteractElement.h"

void InteractAgent::Reflect(engine::TypeBuilder<InteractAgent>& t) {
    t.Field("player", &InteractAgent::player).Required();
    t.Field("reach", &InteractAgent::reach).Min(0).Unit("m");
    t.Field("layer", &InteractAgent::layer);
    t.Field("iconImage", &InteractAgent::iconImage);
    t.State("interactableTarget", &InteractAgent::interactableTarget);
    t.State("hideableTarget", &InteractAgent::hideableTarget);
}

void InteractAgent::Start() {
    _body = gameObject().GetComponentInParent<engine::CharacterMover>();
    ShowIcon(false);
}

// The view has gone (the player hides or dies): so has what it pointed at.
void InteractAgent::OnDisable() {
    ShowIcon(false);
}

void InteractAgent::ShowIcon(bool show) {
    if (engine::gui::Image* icon = iconImage.Get()) icon->SetEnabled(show);
}

bool InteractAgent::IsPointingInteractableTarget() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics) return false;
    engine::RaycastHit hit;
    const engine::Transform& view = transform();
    if (!physics->Raycast(view.position(), view.forward(), hit, reach * 1.5f, layer,
                          engine::QueryTriggerInteraction::UseGlobal, _body.Get()))
        return false;
    engine::SceneObject& object = hit.collider->gameObject();
    if (object.CompareTag(InteractElement::INTERACTABLE_TAG)) {
        interactableTarget = &object;
        hideableTarget.Reset();
        return true;
    }
    if (object.CompareTag(InteractElement::HIDEABLE_TAG)) {
        interactableTarget.Reset();
        hideableTarget = &object;
        return true;
    }
    // Anything else in front of an interactable hides it.
    return false;
}

void InteractAgent::PointAtNothing() {
    InputControl::NotLookingAtEquipment();
    ShowIcon(false);
}

bool InteractAgent::FirstReport(const engine::SceneObject& object) {
    if (std::find(_reported.begin(), _reported.end(), object.id()) != _reported.end()) return false;
    _reported.push_back(object.id());
    return true;
}

void InteractAgent::PointAtHidingSpot(engine::SceneObject& spot) {
    ShowIcon(true);
    // Holding the interaction button fills the spot's bar until the player hides; releasing it
    // empties the bar. Both are the spot's own steps; a spot without them (bad scene data, which
    // `zevivor check` reports) only shows the icon.
    auto* hiding = spot.GetComponent<IHidingSpot>();
    if (!hiding) return;
    if (!InputControl::IsCasting()) {
        hiding->ResetHidingUIBar();
        return;
    }
    hiding->FillHidingUIBar();
    if (!hiding->IsCastingComplete()) return;
    if (Player* who = player.Get()) hiding->HandleInteraction(*who);
}

void InteractAgent::Update() {
    if (!IsPointingInteractableTarget()) {
        PointAtNothing();
        return;
    }
    if (engine::SceneObject* spot = hideableTarget.Get()) {
        PointAtHidingSpot(*spot);
        return;
    }
    engine::SceneObject& target = *interactableTarget;
    auto* element = target.GetComponent<InteractElement>();
    if (!element) {
        if (FirstReport(target))
            engine::Log::Error("{}: tagged \"Interactable\" but has no InteractElement", target.path());
        PointAtNothing();
        return;
    }
    Player* who = player.Get();
    if (!who) {
        if (FirstReport(gameObject())) engine::Log::Error("{}: InteractAgent has no player set", path());
        return;
    }
    if (auto* pickUp = target.GetComponent<Equipable>()) {
        InputControl::LookingAtEquipment(pickUp);
        // The interaction button does nothing on a pick-up: the hand buttons pick it.
        if (InputControl::IsUsingRightHand()) pickUp->HandleInteraction(*who);
        // Both buttons in one frame: the right hand has it already, and one item in two hands
        // would later come back into the house while still held.
        if (InputControl::IsUsingLeftHand() && target.activeSelf()) pickUp->HandleSecondaryInteraction(*who);
        return;
    }
    ShowIcon(true);
    if (InputControl::IsInteracting()) element->HandleInteraction(*who);
}

ZV_COMPONENT(InteractAgent, engine::Component)
