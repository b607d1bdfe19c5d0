#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RigidBody.h"

class Screw;

// A lid held by the screws below this object: a second after the last one comes out, the lid
// (kinematic until then) drops away under physics.
class ScrewedItem final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ScrewedItem>& t);

    static constexpr double LID_DELAY = 1.0;

    engine::Ref<engine::SceneObject> lid;

    void Start() override;
    void CheckScrews();

private:
    bool AllScrewsAreOut() const;
    engine::Sequence OpenLid();

    engine::Ref<engine::RigidBody> _lidRigidBody;
    std::vector<engine::Ref<Screw>> _screws;
};
