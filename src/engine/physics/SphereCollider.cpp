/*
 * Holds a sphere's radius, checks each change to it and copies it unscaled into the shape
 * description; the reflected property uses the same checked setter.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/ShapeDesc.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius).Unit("m");
}

void SphereCollider::SetRadius(float radius) {
    // The negated comparison also refuses NaN. A throw leaves the old radius in place and
    // ShapeChanged uncalled.
    if (!(radius > 0) || !std::isfinite(radius))
        throw std::invalid_argument(fmt::format("a sphere needs a positive radius, not {}", radius));
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeDesc::Kind::Sphere;
    out.center = center();
    out.radius = _radius;
}

ZV_COMPONENT(SphereCollider, Collider)

}  // namespace engine
