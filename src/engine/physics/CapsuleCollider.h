#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` runs end to end and is never less than the diameter.
class CapsuleCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    float radius() const { return _radius; }
    void SetRadius(float radius);  // positive, or std::invalid_argument
    float height() const { return _height; }
    void SetHeight(float height);  // positive, or std::invalid_argument
    int direction() const { return _direction; }
    void SetDirection(int axis);  // 0 x, 1 y, 2 z

    void DescribeShape(ShapeDesc& out) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
