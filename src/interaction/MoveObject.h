#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/physics/RigidBody.h"

// A prop carried while it is pressed: at the press it is put at its guide point and follows
// `tempParent` (kinematic, no gravity); at the release it drops from the guide point.
class MoveObject final : public engine::Component, public engine::gui::PointerReceiver {
public:
    static void Reflect(engine::TypeBuilder<MoveObject>& t);

    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::SceneObject> tempParent;
    engine::Ref<engine::SceneObject> guide;
    engine::AudioClip pickupSound;
    engine::Ref<engine::AudioSource> audioSource;

    uint32_t pointerEvents() const override { return DOWN | UP; }
    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    struct Parts {
        engine::Transform& item;
        engine::RigidBody& body;
        engine::Vec3 guide;
    };
    Parts Get() const;
};
