#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"

// The one on-screen message line. A shown message vanishes by itself; a message shown while
// another is up replaces it but vanishes when the earlier one was due to.
class Message : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Message>& t);

    float messageTimeOnSceen = 1.0f;  // seconds a message stays when no lifetime is given

    static inline engine::RegisteredInstance<Message> instance{engine::InstancePolicy::NewestWins};

    Message() { instance.Register(*this); }

    static void Show(const std::string& msg);
    static void Show(const std::string& msg, float timeToLive);
    void VanishMessage();

private:
    static Message& Current();
    void ShowLine(const std::string& msg);
    // Scene actions call this.
    void ShowOp(const std::string& msg) { Show(msg); }
};
