/*
 * Drives an enemy as a state machine in which one state runs at a time. The constructor builds the
 * states, Start finds the agent and animator, sets the states up and enters Patrol, and Update
 * runs the current state each frame. Changes go through ChangeState, which may turn a request down
 * without telling the caller. Investigate and OpenDoor hand their state its target first. The
 * remaining methods give the states positions, sight volumes, sounds and walking. Once _broken is
 * set, the enemy neither runs nor changes state.
 */
#include "ai/EnemyAI.h"

#include "ai/states/BedGrabState.h"
#include "ai/states/ChaseState.h"
#include "ai/states/ExamineState.h"
#include "ai/states/InvestigateState.h"
#include "ai/states/KillingState.h"
#include "ai/states/LookAroundState.h"
#include "ai/states/OpenDoorState.h"
#include "ai/states/PatrolState.h"
#include "ai/states/StunnedState.h"
#include "ai/states/WaitingState.h"
#include "controls/PlayerRig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugShapes.h"

using engine::Vec3;

void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
    t.Field("sightLayerMask", &EnemyAI::sightLayerMask);
    t.Field("sight", &EnemyAI::sight).Required();
    t.Field("headSight", &EnemyAI::headSight).Required();
    t.Field("detectedSound", &EnemyAI::detectedSound);
    t.Field("openDoorSound", &EnemyAI::openDoorSound);
    t.Field("deathMenu", &EnemyAI::deathMenu);
    t.Field("realTransform", &EnemyAI::realTransform);
    t.Field("player", &EnemyAI::player);
    t.ReadOnlyState("state", &EnemyAI::StateText);
    t.Op("InvestigateTransform", &EnemyAI::InvestigateTransform);
    std::vector<std::string> names;
    names.reserve(ENEMY_STATE_COUNT);
    // Built with the same EnemyStateName that RequestStateByName compares against, so every
    // offered choice is accepted there.
    for (int i = 0; i < ENEMY_STATE_COUNT; ++i)
        names.emplace_back(EnemyStateName(static_cast<EnemyState>(i)));
    t.Op("ChangeState", &EnemyAI::RequestStateByName).Choices(std::move(names));
    t.SetsAnimatorParam("chasing", engine::AnimatorParamKind::Bool);
    t.SetsAnimatorParam("idle", engine::AnimatorParamKind::Bool);
    t.SetsAnimatorParam("lookaround", engine::AnimatorParamKind::Trigger);
    t.SetsAnimatorParam("kill", engine::AnimatorParamKind::Trigger);
    t.SetsAnimatorParam("bedkill", engine::AnimatorParamKind::Trigger);
    t.SetsAnimatorParam("stunned", engine::AnimatorParamKind::Trigger);
}

EnemyAI::EnemyAI() {
    // The table, in the order Setup reaches it. The values are the game's, not the scene's.
    size_t n = 0;
    // Stores the state under its id and notes the order of the calls. PrepareStates and
    // ChangeState use the slots without a null test, so each id they can meet must be added here.
    auto add = [&](States id, std::unique_ptr<IState> s) {
        _states[static_cast<size_t>(id)] = std::move(s);
        _order[n++] = id;
    };
    add(States::Chase, std::make_unique<ChaseState>());
    add(States::Killing, std::make_unique<KillingState>());
    add(States::Patrol, std::make_unique<PatrolState>());
    add(States::Waiting, std::make_unique<WaitingState>());
    add(States::Stunned, std::make_unique<StunnedState>());
    add(States::Examine, std::make_unique<ExamineState>());
    add(States::Investigate, std::make_unique<InvestigateState>());
    add(States::OpenDoor, std::make_unique<OpenDoorState>());
    add(States::BedKill, std::make_unique<BedGrabState>());
    add(States::LookAround, std::make_unique<LookAroundState>());
}

EnemyAI::~EnemyAI() = default;

bool EnemyAI::FindParts() {
    navMeshAgent = GetComponent<engine::NavAgent>();
    audioSource = GetComponent<engine::AudioSource>();
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    // Plain pointers for quick use; the references beside them are what Update tests, because a
    // plain pointer does not show that its component was destroyed.
    _agent = navMeshAgent.Get();
    _animator = animator.Get();
    if (!_agent) engine::Log::Error("{}: the enemy has no NavAgent on its object; it stands still", path());
    if (!_animator) engine::Log::Error("{}: the enemy has no Animator on its body; it stands still", path());
    return _agent && _animator;
}

void EnemyAI::Start() {
    // A player set in the scene wins over the rig's body.
    if (!player.Get()) player = PlayerRig::Body();
    if (!FindParts()) {
        _broken = true;
        return;
    }
    // Setup must come after FindParts, as the states are handed an enemy whose parts are known,
    // and before Patrol is initialized.
    PrepareStates();
    ChangeState(States::Patrol);
}

void EnemyAI::Update() {
    if (engine::DebugDraw::enabled()) DrawDebug();
    if (_broken || !_running) return;
    if (!navMeshAgent.Get() || !animator.Get()) {
        engine::Log::Error("{}: the enemy lost its NavAgent or Animator; it stands still", path());
        // Setting _broken also keeps the error to one line instead of one per frame.
        _broken = true;
        return;
    }
    _running->Run();
}

void EnemyAI::DrawDebug() {
    const Vec3 at = position();
    engine::DebugDraw::Text(at + Vec3(0, 1.2f, 0), _running ? stateName() : "(stands still)",
                            engine::Color{1, 0.9f, 0.9f, 1});
    engine::NavMeshSystem* nav = engine::NavMeshSystem::Current();
    if (_agent && _agent->isActiveAndEnabled() && nav &&
        nav->CalculatePath(_agent->transform().position(), _agent->destination(), _debugPath)) {
        const engine::Color path{1, 0.95f, 0.2f, 1};
        const Vec3 lift(0, 0.1f, 0);
        // Starts at 1 because each line joins a corner to the one before it: four corners give
        // three lines. The lift keeps them clear of the floor.
        for (size_t i = 1; i < _debugPath.corners.size(); ++i)
            engine::DebugDraw::Line(_debugPath.corners[i - 1] + lift, _debugPath.corners[i] + lift, path);
        const Vec3 goal = _agent->destination() + lift;
        engine::DebugDraw::Line(goal - Vec3(0.3f, 0, 0), goal + Vec3(0.3f, 0, 0), path);
        engine::DebugDraw::Line(goal - Vec3(0, 0, 0.3f), goal + Vec3(0, 0, 0.3f), path);
    }
    const engine::Color seeing{1, 0.15f, 0.1f, 1};
    // Only volumes active at the moment are drawn, so the picture shows which sight is in use.
    for (const engine::SceneObject* volume : {sight.Get(), headSight.Get()})
        if (volume && volume->activeInHierarchy())
            if (const auto* c = volume->GetComponent<engine::Collider>()) engine::DrawCollider(*c, seeing);
}

void EnemyAI::PrepareStates() {
    for (States id : _order) _states[static_cast<size_t>(id)]->Setup(*this);
}

// Tests come first and change nothing, so a refused request leaves the running state untouched. An
// accepted change from Patrol to Chase cleans up Patrol, records Chase as current, then
// initializes Chase.
void EnemyAI::ChangeState(States state) {
    // Not started yet, or switched off: its states have no agent to drive, or must not.
    if (_broken || !_agent || !enabled()) return;
    IState* next = _states[static_cast<size_t>(state)].get();
    // A blocked state refuses every request, Patrol included, until it reports itself unblocked.
    if (_running && _running->IsBlockedState()) return;
    // Asking for the running state does not restart it.
    if (next == _running) return;
    // The next state judges by the one being left and may decline.
    if (!next->Filters(_current)) return;
    // A kill runs until the continue sends the enemy back on patrol: a door or a noise that took
    // it over before the death window opened would leave the player dead without a window.
    if (_running && (_current == States::Killing || _current == States::BedKill) && state != States::Patrol)
        return;
    if (_running) _running->CleanUp();
    // Recorded before Initialize, so a change requested from inside it is judged against the new
    // state.
    _current = state;
    _running = next;
    engine::Log::GameError("更改AI状态 = {}", next->ClassName());
    next->Initialize();
}

// An unknown name throws, but a known one may still be turned down by ChangeState without an
// error.
void EnemyAI::RequestStateByName(const std::string& name) {
    for (int i = 0; i < ENEMY_STATE_COUNT; ++i) {
        if (name == EnemyStateName(static_cast<States>(i))) {
            ChangeState(static_cast<States>(i));
            return;
        }
    }
    throw std::invalid_argument("no enemy state \"" + name + "\"");
}

void EnemyAI::Investigate(const Vec3& target) {
    if (_broken || !_agent) return;
    // The target goes in first because Initialize runs inside ChangeState. If the enemy is already
    // investigating, ChangeState returns early and this call alone delivers the new target.
    GetState<InvestigateState>(States::Investigate).SetTargetDestination(target);
    ChangeState(States::Investigate);
}

void EnemyAI::InvestigateTransform(engine::Transform* target) {
    if (!target) throw std::invalid_argument("InvestigateTransform needs a place to investigate");
    Investigate(target->position());
}

void EnemyAI::OpenDoor(IOpenableDoor& door) {
    if (_broken || !_agent) return;
    // Set before the change for the same reason: the state must know its door when it is
    // initialized.
    GetState<OpenDoorState>(States::OpenDoor).SetTargetDoor(door);
    ChangeState(States::OpenDoor);
}

// Follows realTransform where the scene sets one, while position() follows the agent; the two can
// differ.
Vec3 EnemyAI::BodyPosition() const {
    const engine::Transform* body = realTransform.Get();
    return body ? body->position() : transform().position();
}

Vec3 EnemyAI::position() const {
    return _agent ? _agent->transform().position() : transform().position();
}

// Without a player this returns the enemy's own position, so a distance measured to it is zero,
// not far away.
Vec3 EnemyAI::playerPosition() const {
    const engine::SceneObject* p = player.Get();
    return p ? p->transform().position() : position();
}

void EnemyAI::SetSightActive(bool active) const {
    if (engine::SceneObject* s = sight.Get()) s->SetActive(active);
}

void EnemyAI::SetHeadSightActive(bool active) const {
    if (engine::SceneObject* s = headSight.Get()) s->SetActive(active);
}

void EnemyAI::PlaySound(const engine::AudioClip& clip) const {
    engine::AudioSource::PlayOptional(audioSource.Get(), clip);
}

IDeathMenu* EnemyAI::DeathMenuOf() {
    // Null both when deathMenu is empty and when it holds a component that is not an IDeathMenu.
    // Callers must handle null; the error is logged once per enemy.
    auto* menu = dynamic_cast<IDeathMenu*>(deathMenu.Get());
    if (!menu && !_saidNoDeathMenu) {
        engine::Log::Error("{}: the enemy has no death menu to open; set deathMenu to the scene's DeathMenu",
                           path());
        _saidNoDeathMenu = true;
    }
    return menu;
}

// Needs the agent found by FindParts. The target is first moved to the mesh: with a radius of 2, a
// mesh point 0.5 away becomes the destination, while a nearest point 3 away gives false and the
// old destination stays.
bool EnemyAI::SetDestinationOnMesh(const Vec3& target, float radius) const {
    // A kill has switched the agent off: there is nowhere to walk to until the continue.
    if (!_agent->isActiveAndEnabled()) return false;
    engine::NavMeshSystem* nav = engine::NavMeshSystem::Current();
    engine::NavMeshHit hit;
    if (!nav || !nav->SamplePosition(target, hit, radius)) return false;
    return _agent->SetDestination(hit.position);
}

ZV_COMPONENT(EnemyAI, engine::Component)
