/*
 * Shows a line of text and schedules its hiding. Both static Show forms find the current instance
 * and end in ShowLine, which takes the lifetime from messageTimeOnSceen.
 */
#include "ui/Message.h"

#include <stdexcept>

#include "engine/gui/Text.h"

void Message::Reflect(engine::TypeBuilder<Message>& t) {
    t.Field("messageTimeOnSceen", &Message::messageTimeOnSceen).Min(0).Unit("s");
    t.Op("Show", &Message::ShowOp);
    t.Op("VanishMessage", &Message::VanishMessage);
}

Message& Message::Current() {
    return instance.Require("Message line");
}

void Message::Show(const std::string& msg) {
    Current().ShowLine(msg);
}

void Message::Show(const std::string& msg, float timeToLive) {
    Message& m = Current();
    float remembered = m.messageTimeOnSceen;
    // ShowLine has no lifetime parameter, so the field is borrowed for this one call.
    m.messageTimeOnSceen = timeToLive;
    try {
        m.ShowLine(msg);
    } catch (...) {
        // ShowLine throws when there is no text child; without this, later messages would keep the
        // borrowed lifetime.
        m.messageTimeOnSceen = remembered;
        throw;
    }
    m.messageTimeOnSceen = remembered;
}

void Message::ShowLine(const std::string& msg) {
    gameObject().SetActive(true);
    auto* text = gameObject().GetComponentInChildren<engine::gui::Text>();
    if (!text) throw std::logic_error(path() + " has no text to show \"" + msg + "\" in");
    text->text = msg;
    // An earlier vanish stays scheduled: it cuts this message short.
    CallLater("VanishMessage", messageTimeOnSceen);
}

void Message::VanishMessage() {
    gameObject().SetActive(false);
}

ZV_COMPONENT(Message, engine::Component)
