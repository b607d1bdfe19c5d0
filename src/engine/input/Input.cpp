/*
 * Answers the game's polling queries by forwarding them to the input state that InputSystem
 * exposes for the current frame. Named buttons go through a constant table and one shared
 * template, while axes are worked out from held keys or the frame's mouse motion. Nothing is
 * stored here, so an answer changes only when the input system's state does.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

const InputState& State() {
    return InputSystem::CurrentState();
}

struct NamedButton {
    std::string_view name;
    int mouseButton;  // -1 for none
    KeyCode key;
};

constexpr NamedButton BUTTONS[] = {
    {"Fire1", 0, KeyCode::LeftControl}, {"Fire2", 2, KeyCode::G},        {"Fire3", -1, KeyCode::LeftShift},
    {"Jump", -1, KeyCode::Space},       {"Submit", -1, KeyCode::Return}, {"Cancel", -1, KeyCode::Escape},
};

const NamedButton& FindButton(std::string_view name) {
    for (const NamedButton& b : BUTTONS)
        if (b.name == name) return b;
    throw std::invalid_argument("input button \"" + std::string(name) + "\" is not defined");
}

// The member pointers choose between the held, pressed and released queries, so one body serves
// all three. Either the mouse button or the key is enough; a mouseButton of -1 skips the mouse
// half and leaves the key alone to decide.
template <typename MouseQ, typename KeyQ>
bool ButtonQuery(std::string_view name, MouseQ mouse, KeyQ key) {
    const NamedButton& b = FindButton(name);
    const InputState& s = State();
    return (b.mouseButton >= 0 && (s.*mouse)(b.mouseButton)) || (s.*key)(b.key);
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

// The reference points into the state's own list, which the next BeginFrame edits, so copy the
// touch to keep it beyond the frame.
const Touch& Input::GetTouch(int index) {
    const auto& t = State().touches();
    if (index < 0 || static_cast<size_t>(index) >= t.size())
        throw std::out_of_range("touch index " + std::to_string(index) + " of " + std::to_string(t.size()));
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches();
}

Vec2 Input::mousePosition() {
    return State().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return State().mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().mouseButtonUp(button);
}

bool Input::GetKey(KeyCode key) {
    return State().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keyUp(key);
}

bool Input::GetButton(std::string_view name) {
    return ButtonQuery(name, &InputState::mouseButton, &InputState::key);
}
bool Input::GetButtonDown(std::string_view name) {
    return ButtonQuery(name, &InputState::mouseButtonDown, &InputState::keyDown);
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonQuery(name, &InputState::mouseButtonUp, &InputState::keyUp);
}

float Input::GetAxisRaw(std::string_view name) {
    const InputState& s = State();
    auto pair = [&](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        float v = 0;
        // Opposite keys cancel: A and D held together give 1 - 1 = 0. Two keys for the same
        // direction count once, so D with the right arrow is still 1.
        if (s.key(pos1) || s.key(pos2)) v += 1;
        if (s.key(neg1) || s.key(neg2)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return pair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return pair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (name == "Mouse X") return s.mouseDelta().x;
    if (name == "Mouse Y") return s.mouseDelta().y;
    throw std::invalid_argument("input axis \"" + std::string(name) + "\" is not defined");
}

}  // namespace engine
