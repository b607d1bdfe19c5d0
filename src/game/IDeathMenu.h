#pragma once

// What the enemy's kill states need of the death window: the player dies now (death camera on,
// rig off, panels shut), and a death in a bed shows the bed's camera.
class IDeathMenu {
public:
    virtual ~IDeathMenu() = default;
    virtual void Prepare() = 0;
    virtual void SetBedDeathCamera() = 0;
};
