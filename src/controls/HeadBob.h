#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StructFields.h"
#include "engine/core/Transform.h"

// The camera's sway while walking: one curve read at two points that advance with the walking
// speed, one for the sideways sway and one, `verticalToHorizontalRatio` times faster, for the rise
// and fall. Its tuning is set in the scene.
class HeadBob {
public:
    static void Reflect(engine::StructBuilder<HeadBob>& s);

    float horizontalRange = 0;  // metres at the curve's peak
    float verticalRange = 0;
    float verticalToHorizontalRatio = 0;
    // (cycle time, value) keys, straight lines between them, repeating after the last key.
    std::vector<engine::Vec2> curve;

    // Remembers the camera's local position as the centre of the sway.
    void Setup(const engine::Transform& camera, float baseInterval);
    // The camera's new local position after this step at `speed`.
    engine::Vec3 DoHeadBob(float speed);

    float Sample(float time) const;

private:
    engine::Vec3 _origin{0};
    float _interval = 0;
    float _cycleX = 0;
    float _cycleY = 0;
};
