#pragma once
#include <array>
#include <memory>
#include <string>

#include "ai/EnemyState.h"
#include "ai/IState.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/LayerSet.h"
#include "game/Player.h"

#include "game/IDeathMenu.h"
#include "interaction/IDoorOpener.h"
#include "ui/Window.h"

class IOpenableDoor;

// The enemy ("Woman"): a table of ten states, one of which runs each frame. States, senses,
// doors and the continue flow ask for another through ChangeState, which swaps at once.
class EnemyAI final : public engine::Component, public IDoorOpener {
public:
    using States = EnemyState;
    static constexpr const char* ENEMY_TAG = Player::ENEMY_TAG;
    static void Reflect(engine::TypeBuilder<EnemyAI>& t);

    EnemyAI();
    ~EnemyAI() override;

    // Taken when it starts: the body's animator from the children, the agent and the audio
    // source from its own object.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::NavAgent> navMeshAgent;
    engine::LayerSet sightLayerMask;         // what the sight rays can hit
    engine::Ref<engine::SceneObject> sight;  // the body's sight volume
    engine::Ref<engine::SceneObject> headSight;
    engine::AudioClip detectedSound;
    engine::AudioClip openDoorSound;
    engine::Ref<Window> deathMenu;                 // the death window (a DeathMenu)
    engine::Ref<engine::Transform> realTransform;  // the visible body
    engine::Ref<engine::SceneObject> player;       // the player's body; found by tag if empty

    void Start() override;
    void Update() override;

    // Asks for a state: refused while a blocking state runs, for the running state itself, and
    // when the state may not follow the running one; otherwise the running state is cleaned up
    // and the new one initialised before this returns.
    void ChangeState(States state);
    void PrepareStates();
    // Sends the enemy to look at a place (the destination moves even if the request is refused).
    void Investigate(const engine::Vec3& target);
    void InvestigateTransform(engine::Transform* target);
    // Stops at a door to force it open.
    void OpenDoor(IOpenableDoor& door) override;
    engine::Vec3 BodyPosition() const override;
    engine::Vec3 ObjectPosition() const override { return transform().position(); }

    States current() const { return _current; }
    IState* runningState() const { return _running; }
    const char* stateName() const { return _running ? _running->ClassName() : ""; }
    template <typename S>
    S& GetState(States id) const {
        return static_cast<S&>(*_states[static_cast<size_t>(id)]);
    }

    // What the states use.
    engine::NavAgent& agent() const { return *_agent; }
    engine::Animator& body() const { return *_animator; }
    engine::Vec3 position() const;        // the agent's transform: all distance tests use it
    engine::Vec3 playerPosition() const;  // the player's body
    void SetSightActive(bool active) const;
    void SetHeadSightActive(bool active) const;
    void PlaySound(const engine::AudioClip& clip) const;
    // The death window's side of a kill, or null (said once) when the scene has none.
    IDeathMenu* DeathMenuOf();
    // The mesh point nearest to `target` within `radius` becomes the destination; false, keeping
    // the old destination, when there is none that near.
    bool SetDestinationOnMesh(const engine::Vec3& target, float radius) const;

private:
    void RequestStateByName(const std::string& name);
    std::string StateText() const { return stateName(); }
    bool FindParts();
    void DrawDebug();  // its path, state and sight in the debug view

    std::array<std::unique_ptr<IState>, ENEMY_STATE_COUNT> _states;
    std::array<States, ENEMY_STATE_COUNT> _order{};  // the table's order, for Setup
    States _current = States::Patrol;
    IState* _running = nullptr;
    engine::NavAgent* _agent = nullptr;
    engine::Animator* _animator = nullptr;
    bool _broken = false;  // set up without its agent or animator: stands still
    bool _saidNoDeathMenu = false;
    engine::NavMeshPath _debugPath;
};
