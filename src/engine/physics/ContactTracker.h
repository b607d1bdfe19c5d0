#pragma once
// Finds which colliders touch or overlap after each step, from Bullet's contact manifolds, and
// turns the changes into trigger and collision hooks. Hooks run only in Dispatch, after the
// step, so nothing changes the world while Bullet is inside it. Physics sources only.
#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class PhysicsScene;

class ContactTracker {
public:
    // Room for a house's worth of touching pairs (a broken board's pieces tumbling on each
    // other among them) before the first step, so that steps do not allocate as they come.
    static constexpr size_t RESERVED_PAIRS = 512;
    ContactTracker();

    void Collect(const PhysicsScene& scene, btDispatcher& dispatcher);
    void Dispatch();
    void Clear();

private:
    struct Point {
        Vec3 point{0};
        Vec3 normal{0};  // from c1 towards c0
        float separation = 0;
    };
    struct Pair {
        uint64_t key0 = 0, key1 = 0;  // collider ids, key0 < key1
        bool trigger = false;
        Ref<Collider> c0, c1;
        Vec3 relativeVelocity{0};  // c1's side minus c0's, at the first contact
        int count = 0;
        std::array<Point, 4> points{};
    };
    enum class Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        const Pair* pair;
    };
    void DeliverCollision(Collider& self, Collider& other, const Pair& pair, bool first);

    std::vector<Pair> _previous, _current;
    std::vector<Event> _events;
};

}  // namespace engine
