/*
 * Checks a box's side lengths and passes them on as a shape description.
 */
#include "engine/physics/BoxCollider.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/ShapeDesc.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(const Vec3& size) {
    // NaN fails the comparisons; infinity passes them and is caught by IsFinite.
    if (!(size.x > 0 && size.y > 0 && size.z > 0) || !math::IsFinite(size))
        throw std::invalid_argument(
            fmt::format("a box needs a positive size, not [{}, {}, {}]", size.x, size.y, size.z));
    _size = size;
    ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeDesc::Kind::Box;
    out.center = center();
    // Half of each side, measured from the centre: size (2, 1, 4) gives (1, 0.5, 2).
    out.halfExtents = _size * 0.5f;
}

ZV_COMPONENT(BoxCollider, Collider)

}  // namespace engine
