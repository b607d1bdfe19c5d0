#pragma once
#include <vector>

#include "controls/FovKick.h"
#include "controls/HeadBob.h"
#include "controls/LandingBob.h"
#include "controls/TouchScreenMouseLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"

// Moves the player's body: walks or runs along the ground's slope, sticks to the ground, jumps,
// falls under a multiple of gravity, plays footsteps in step with the distance covered, bobs the
// camera and dips it on landing, and pushes loose bodies it bumps into. It reads no touches: the
// input hub writes runAxis, m_IsWalking and the look delta each frame. Disabled, it neither
// moves, turns nor pushes.
class TouchScreenFPC final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TouchScreenFPC>& t);

    // Tuning, all set in the scene.
    float m_WalkSpeed = 0;  // metres per second
    float m_RunSpeed = 0;
    float m_RunstepLenghten = 0;  // step-cycle factor while running
    float m_JumpSpeed = 0;
    float m_StickToGroundForce = 0;
    float m_GravityMultiplier = 0;
    float m_StepInterval = 0;  // step-cycle distance between footsteps
    bool m_UseHeadBob = false;
    bool m_UseFovKick = false;
    std::vector<engine::AudioClip> m_FootstepSounds;  // at least two
    engine::AudioClip m_JumpSound;
    engine::AudioClip m_LandSound;
    TouchScreenMouseLook m_MouseLook;
    HeadBob m_HeadBob;
    LandingBob m_JumpBob;
    FovKick m_FovKick;

    // Inputs.
    engine::Vec2 runAxis{0};  // x strafes right, y forward; each -1..1
    bool jumpAxis = false;
    bool m_IsWalking = false;
    void SetIsWalking(bool isWalking) { m_IsWalking = isWalking; }
    // What the input hub hands over at each sample: the stick, walk or run, and the look delta.
    void SetInputs(const engine::Vec2& stick, bool walking, const engine::Vec2& look) {
        runAxis = stick;
        m_IsWalking = walking;
        m_MouseLook.lookAxis = look;
    }
    bool GetIsWalking() const { return m_IsWalking; }

    // Run-time state, readable by playtests.
    engine::Vec2 m_Input{0};
    engine::Vec3 m_MoveDir{0};  // the velocity handed to the mover
    bool m_Jump = false;        // a latched request
    bool m_Jumping = false;
    bool m_PreviouslyGrounded = false;
    engine::CollisionFlags m_CollisionFlags = engine::CollisionFlags::None;
    float m_StepCycle = 0;
    float m_NextStep = 0;
    engine::Vec3 m_OriginalCameraPosition{0};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnMoverHit(const engine::MoverHit& hit) override;

private:
    float GetInput();
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void PlayJumpSound();
    void PlayLandingSound();
    void UpdateCameraPosition(float speed);
    float StepFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }

    engine::Ref<engine::CharacterMover> m_CharacterController;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::AudioSource> m_AudioSource;
};
