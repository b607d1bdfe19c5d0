#pragma once
// Colliders and the navigation mesh in the debug view.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class NavMeshSystem;

// The collider's shape as wire lines (a sphere's or capsule's as the sphere round it).
void DrawCollider(const Collider& collider, const Color& color);
void DrawNavMesh(const NavMeshSystem& nav, const Color& color);

}  // namespace engine
