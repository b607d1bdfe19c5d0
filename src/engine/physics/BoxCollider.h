/*
 * Declares a box-shaped collider that stores full side lengths, one unit each by default, and
 * describes itself through DescribeShape.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);

    const Vec3& size() const { return _size; }
    void SetSize(const Vec3& size);  // every side positive, or std::invalid_argument

    void DescribeShape(ShapeDesc& out) const override;

private:
    Vec3 _size{1};
};

}  // namespace engine
