#include "ui/MessageTrigger.h"

#include "ui/Message.h"

void MessageTrigger::Reflect(engine::TypeBuilder<MessageTrigger>& t) {
    t.Field("message", &MessageTrigger::message);
    t.Field("ttl", &MessageTrigger::ttl).Min(0).Unit("s");
    t.State("shown", &MessageTrigger::shown);
    t.Op("DisableComponent", &MessageTrigger::DisableComponent);
}

// No tag test: the enemy or a rolling prop fires it as well as the player.
void MessageTrigger::OnTriggerEnter(engine::Collider&) {
    if (shown) return;
    shown = true;
    Message::Show(message, ttl);
    CallLater("DisableComponent", ttl);
}

void MessageTrigger::DisableComponent() {
    gameObject().SetActive(false);
}

ZV_COMPONENT(MessageTrigger, engine::Component)
