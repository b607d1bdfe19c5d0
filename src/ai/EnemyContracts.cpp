// `zevivor check`: what the enemy needs of a scene. Its object carries a kinematic rigid body (so
// that static light volumes and message triggers see it); it has two points at least to patrol
// between; its body's
// controller has the poses its states wait for; and no trigger volume sits on a layer that the
// sight, light or interaction rays can hit (queries hit triggers, so one would block the view).
#include <string>
#include <vector>

#include "ai/EnemyAI.h"
#include "ai/LightArea.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/InteractAgent.h"

namespace {

// An inactive object returns before its children are visited, so a tagged point under an inactive
// parent is not counted. The total is added to `count` across calls and never reset here; the
// caller must start it at zero.
void FindPatrolPoints(const engine::SceneObject& o, int& count) {
    if (!o.activeSelf()) return;
    if (o.CompareTag("WomanPatrolPoint")) ++count;
    for (const engine::Transform* c : o.transform().children()) FindPatrolPoints(c->gameObject(), count);
}

// Looks at one enemy on its own and appends a line for each need it fails, so a single enemy can
// add several breaches.
void CheckEnemy(const EnemyAI& ai, std::vector<std::string>& breaches) {
    const engine::SceneObject& o = ai.gameObject();
    if (!o.CompareTag(EnemyAI::ENEMY_TAG))
        breaches.push_back(o.path() +
                           ": the enemy's object must be tagged \"Woman\" (light volumes look for it)");
    const engine::RigidBody* body = o.GetComponent<engine::RigidBody>();
    if (!body || !body->isKinematic())
        breaches.push_back(o.path() +
                           ": the enemy needs a kinematic RigidBody on its object, or static light volumes "
                           "and triggers never see it");
    const engine::Animator* animator = o.GetComponentInChildren<engine::Animator>(true);
    const engine::AnimatorController* controller = animator ? animator->controller.controller.get() : nullptr;
    // Without an animator or a controller the poses are not looked up and no breach is added; only
    // a controller lacking a pose is reported, once for each missing pose.
    if (controller) {
        for (const char* pose : {"Idle", "LookAround"})
            if (controller->FindState(pose) < 0)
                breaches.push_back(o.path() + ": the enemy waits for the \"" + pose + "\" pose, which " +
                                   controller->file + " does not have");
    }
}

// Gathers the ray masks first, then tests each trigger collider against them. The order of
// gathering (enemies, lights, interaction agents) decides which mask a breach names.
void CheckTriggers(const engine::Scene& scene, std::vector<std::string>& breaches) {
    struct Mask {
        uint32_t bits;
        std::string what;
    };
    std::vector<Mask> masks;
    std::vector<EnemyAI*> enemies;
    scene.FindComponents(enemies, true);
    masks.reserve(enemies.size());
    for (const EnemyAI* e : enemies) masks.push_back({e->sightLayerMask, "the sight mask of " + e->path()});
    std::vector<LightArea*> lights;
    scene.FindComponents(lights, true);
    for (const LightArea* l : lights) masks.push_back({l->enemyLayerMask, "the light mask of " + l->path()});
    std::vector<InteractAgent*> agents;
    scene.FindComponents(agents, true);
    for (const InteractAgent* a : agents) masks.push_back({a->layer, "the interaction mask of " + a->path()});
    std::vector<engine::Collider*> colliders;
    scene.FindComponents(colliders, true);
    for (const engine::Collider* c : colliders) {
        if (!c->isTrigger()) continue;
        const int layer = c->gameObject().layer();
        for (const Mask& m : masks) {
            // The shift brings the layer's bit down to bit 0: for layer 2, a mask of 4 gives 4 >>
            // 2 & 1 = 1, a conflict, while a mask of 3 gives 0 and is passed over.
            if (!(m.bits >> layer & 1u)) continue;
            breaches.push_back(c->path() + ": a trigger on layer " + std::to_string(layer) +
                               ", which is on " + m.what +
                               "; rays hit triggers, so it would block them (use IgnoreRaycast)");
            // One breach per trigger is enough, so a trigger on a layer that several masks share
            // is reported for the first of them.
            break;
        }
    }
}

const engine::ContractRegistrar enemyContract("Enemy", [](const engine::Scene& scene,
                                                          std::vector<std::string>& breaches) {
    std::vector<EnemyAI*> enemies;
    scene.FindComponents(enemies, true);
    for (const EnemyAI* ai : enemies) CheckEnemy(*ai, breaches);
    bool anyActive = false;
    for (const EnemyAI* ai : enemies) anyActive = anyActive || ai->gameObject().activeAsAuthored();
    // Patrol points matter only if some enemy is active as authored; a scene whose enemies all
    // start inactive may have none.
    if (anyActive) {
        int points = 0;
        // The count runs over all roots together, so two roots with one active point each give 2
        // and pass.
        for (const engine::SceneObject* root : scene.roots()) FindPatrolPoints(*root, points);
        if (points == 0)
            breaches.push_back(
                "the scene has an enemy but no active object tagged \"WomanPatrolPoint\" to patrol to");
        else if (points == 1)
            breaches.push_back(
                "the scene has one active object tagged \"WomanPatrolPoint\"; the enemy patrols "
                "between two at least");
    }
    CheckTriggers(scene, breaches);
});

}  // namespace
