/*
 * Holds a capsule's radius, height and axis, and copies them into a shape description on request.
 * Each setter checks its value first, so a refused one leaves the old shape in place.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/ShapeDesc.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius).Unit("m");
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight).Unit("m");
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
    // The negated comparison catches NaN, isfinite catches infinity.
    if (!(radius > 0) || !std::isfinite(radius))
        throw std::invalid_argument(fmt::format("a capsule needs a positive radius, not {}", radius));
    _radius = radius;
    // Called after the field is written, so that a DescribeShape from here on gives the new value.
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height > 0) || !std::isfinite(height))
        throw std::invalid_argument(fmt::format("a capsule needs a positive height, not {}", height));
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis is an index, so values outside 0 to 2 are refused rather than clamped.
    if (axis < 0 || axis > 2)
        throw std::invalid_argument(
            fmt::format("a capsule's direction is 0 (x), 1 (y) or 2 (z), not {}", axis));
    _direction = axis;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeDesc::Kind::Capsule;
    out.center = center();
    out.radius = _radius;
    out.height = _height;
    out.axis = _direction;
}

ZV_COMPONENT(CapsuleCollider, Collider)

}  // namespace engine
