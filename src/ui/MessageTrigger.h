#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A trigger volume that shows its text the first time any collider enters, then goes away.
class MessageTrigger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MessageTrigger>& t);

    std::string message;
    float ttl = 3.0f;  // seconds the text stays, and the trigger lives after firing
    bool shown = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void DisableComponent();
};
