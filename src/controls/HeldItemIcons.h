#pragma once
// What the input hub asks of the player's hands when it puts the hand buttons' pictures back:
// the icon of the tool each hand holds, or null for an empty hand. The inventory answers, so the
// hub needs to know nothing of what the hands can carry.
#include "engine/gui/Sprite.h"

class HeldItemIcons {
public:
    virtual ~HeldItemIcons() = default;
    virtual const engine::gui::Sprite* RightHandIcon() const = 0;
    virtual const engine::gui::Sprite* LeftHandIcon() const = 0;
};
