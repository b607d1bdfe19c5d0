/*
 * Drives a first-person player from movement, jump and look values that others write into it.
 * Start gathers the mover, camera and audio source. Update turns the view, holds jump requests and
 * notices landings, while FixedUpdate builds the velocity, moves the character and then advances
 * footsteps and camera bob. The two share m_MoveDir, m_Jump and m_Jumping: Update raises a jump
 * request and FixedUpdate uses it, and FixedUpdate marks a jump that Update ends on landing.
 */
#include "controls/TouchScreenFPC.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using engine::Vec3;

void TouchScreenFPC::Reflect(engine::TypeBuilder<TouchScreenFPC>& t) {
    t.Field("m_WalkSpeed", &TouchScreenFPC::m_WalkSpeed).Min(0).Unit("m/s");
    t.Field("m_RunSpeed", &TouchScreenFPC::m_RunSpeed).Min(0).Unit("m/s");
    t.Field("m_RunstepLenghten", &TouchScreenFPC::m_RunstepLenghten).Min(0).Unit("x run speed");
    t.Field("m_JumpSpeed", &TouchScreenFPC::m_JumpSpeed).Min(0).Unit("m/s");
    t.Field("m_StickToGroundForce", &TouchScreenFPC::m_StickToGroundForce).Min(0).Unit("m/s");
    t.Field("m_GravityMultiplier", &TouchScreenFPC::m_GravityMultiplier).Min(0).Unit("x gravity");
    t.Field("m_StepInterval", &TouchScreenFPC::m_StepInterval).Min(0).Unit("step cycle");
    t.Field("m_UseHeadBob", &TouchScreenFPC::m_UseHeadBob);
    t.Field("m_UseFovKick", &TouchScreenFPC::m_UseFovKick);
    t.Field("m_FootstepSounds", &TouchScreenFPC::m_FootstepSounds).MinCount(2);
    t.Field("m_JumpSound", &TouchScreenFPC::m_JumpSound);
    t.Field("m_LandSound", &TouchScreenFPC::m_LandSound);
    t.Field("m_MouseLook", &TouchScreenFPC::m_MouseLook);
    t.Field("m_HeadBob", &TouchScreenFPC::m_HeadBob);
    t.Field("m_JumpBob", &TouchScreenFPC::m_JumpBob);
    t.State("runAxis", &TouchScreenFPC::runAxis);
    t.State("jumpAxis", &TouchScreenFPC::jumpAxis);
    t.Field("m_IsWalking", &TouchScreenFPC::m_IsWalking);
    t.State("m_Input", &TouchScreenFPC::m_Input);
    t.State("m_MoveDir", &TouchScreenFPC::m_MoveDir);
    t.State("m_Jump", &TouchScreenFPC::m_Jump);
    t.State("m_Jumping", &TouchScreenFPC::m_Jumping);
    t.State("m_StepCycle", &TouchScreenFPC::m_StepCycle);
    t.State("m_NextStep", &TouchScreenFPC::m_NextStep);
    t.Op("SetIsWalking", &TouchScreenFPC::SetIsWalking);
}

void TouchScreenFPC::Start() {
    m_CharacterController = GetComponent<engine::CharacterMover>();
    m_Camera = engine::Camera::main();
    // Nothing below can work without these; say so once rather than fail every frame.
    if (!m_CharacterController)
        engine::Log::Error("{}: TouchScreenFPC needs a CharacterMover on its object", path());
    if (!m_Camera)
        engine::Log::Error(
            "{}: TouchScreenFPC found no main camera (an enabled Camera tagged \"MainCamera\")", path());
    if (engine::Camera* camera = m_Camera.Get()) {
        // Taken before any bob has moved the camera, since both the sway and the airborne height
        // are measured from this resting place.
        m_OriginalCameraPosition = camera->transform().localPosition();
        m_FovKick.Setup(camera);
        m_HeadBob.Setup(camera->transform(), m_StepInterval);
    }
    m_Jumping = false;
    m_StepCycle = 0;
    m_NextStep = 0;
    m_AudioSource = GetComponent<engine::AudioSource>();
    if (!m_AudioSource) engine::Log::Error("{}: TouchScreenFPC needs an AudioSource on its object", path());
    if (engine::Camera* camera = m_Camera.Get()) m_MouseLook.Init(transform(), camera->transform());
}

void TouchScreenFPC::Update() {
    engine::CharacterMover* mover = m_CharacterController.Get();
    engine::Camera* camera = m_Camera.Get();
    if (!mover || !camera) return;
    m_MouseLook.LookRotation(transform(), camera->transform());
    // A request waits here until a jump uses it.
    if (!m_Jump) m_Jump = jumpAxis;
    const bool grounded = mover->isGrounded();
    // The stored answer is from the previous Update, so this holds only in the frame of touchdown.
    if (!m_PreviouslyGrounded && grounded) {
        StartSequence("DoBobCycle", m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // Off an edge: the fall starts from standing still, not from the push into the ground.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;
    // Stored last, because both tests above compare against the previous frame's value.
    m_PreviouslyGrounded = grounded;
}

float TouchScreenFPC::GetInput() {
    const float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    m_Input = runAxis;
    // A corner position of (1, 1) has length 1.41 and becomes about (0.71, 0.71); shorter input is
    // left alone.
    if (glm::dot(m_Input, m_Input) > 1) m_Input = glm::normalize(m_Input);
    return speed;
}

void TouchScreenFPC::FixedUpdate() {
    engine::CharacterMover* mover = m_CharacterController.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!mover || !m_Camera || !physics) return;
    const float speed = GetInput();
    const float dt = engine::Time::fixedDeltaTime();
    Vec3 desiredMove = transform().forward() * m_Input.y + transform().right() * m_Input.x;

    // Along the ground below; any stick position moves at full speed.
    engine::RaycastHit hit;
    // Stays zero when the cast meets nothing below, as in the air.
    Vec3 normal(0);
    if (physics->SphereCast(transform().position(), mover->radius(), Vec3(0, -1, 0), hit,
                            mover->height() * 0.5f, engine::LayerMask::ALL_LAYERS,
                            engine::QueryTriggerInteraction::Ignore, mover))
        normal = hit.normal;
    // Projection shortens the vector on a slope and normalising restores its length. Only x and z
    // are used afterwards: straight up a 30 degree slope at speed 5, the horizontal part is about
    // 4.33.
    desiredMove = engine::math::Normalized(engine::math::ProjectOnPlane(desiredMove, normal));

    m_MoveDir.x = desiredMove.x * speed;
    m_MoveDir.z = desiredMove.z * speed;
    if (mover->isGrounded()) {
        // Set and not added, so the push into the ground stays constant and wipes out any fall
        // speed left over.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            // Replaces the push with the upward speed. Clearing the request gives one jump for
            // each, and m_Jumping stops Update from zeroing the rise when the player leaves the
            // ground.
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            m_Jump = false;
            m_Jumping = true;
        }
    } else {
        // The step time enters twice, here for speed and in Move for distance. With gravity -10,
        // multiplier 2 and a step of 0.02 s, the fall gains 0.4 m/s each step.
        m_MoveDir += physics->gravity() * m_GravityMultiplier * dt;
    }
    // Has to come before the calls below, which read the velocity and ground contact that this
    // move leaves behind.
    m_CollisionFlags = mover->Move(m_MoveDir * dt);
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
    m_MouseLook.UpdateCursorLock();
}

// Counts up while the player both moves and holds the stick, so being carried along makes no
// steps. With velocity 5, a speed term of 5 and a step of 0.02 s it adds 0.2, so an interval of 5
// lasts about 25 physics steps.
void TouchScreenFPC::ProgressStepCycle(float speed) {
    const engine::CharacterMover& mover = *m_CharacterController;
    const Vec3 v = mover.velocity();
    if (glm::dot(v, v) > 0 && (m_Input.x != 0 || m_Input.y != 0))
        m_StepCycle += (glm::length(v) + speed * StepFactor()) * engine::Time::fixedDeltaTime();
    if (!(m_StepCycle > m_NextStep)) return;
    // Moved on even if no sound follows, so a step that falls due in the air is dropped and not
    // saved for landing.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void TouchScreenFPC::PlayFootStepAudio() {
    engine::AudioSource* audio = m_AudioSource.Get();
    if (!m_CharacterController->isGrounded() || !audio || m_FootstepSounds.empty()) return;
    // A scene must give two clips; one set at run time just plays each step.
    if (m_FootstepSounds.size() == 1) {
        audio->clip = m_FootstepSounds[0];
        audio->PlayOneShot(audio->clip);
        return;
    }
    // Never the clip just played: it waits at index 0 for one turn.
    const int n = engine::Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    const size_t i = static_cast<size_t>(n);
    audio->clip = m_FootstepSounds[i];
    audio->PlayOneShot(audio->clip);
    // The drawn clip changes places with the one at index 0. From A, B, C a draw of 2 plays C and
    // leaves C, B, A, so C cannot be drawn next time.
    m_FootstepSounds[i] = m_FootstepSounds[0];
    m_FootstepSounds[0] = audio->clip;
}

void TouchScreenFPC::PlayJumpSound() {
    if (engine::AudioSource* audio = m_AudioSource.Get()) {
        audio->clip = m_JumpSound;
        audio->Play();
    }
}

void TouchScreenFPC::PlayLandingSound() {
    if (engine::AudioSource* audio = m_AudioSource.Get()) {
        audio->clip = m_LandSound;
        audio->Play();
    }
    // Puts the next footstep half a cycle unit away, so a step already due does not sound on top
    // of the landing: at 12.3 it waits until the cycle passes 12.8.
    m_NextStep = m_StepCycle + 0.5f;
}

void TouchScreenFPC::UpdateCameraPosition(float speed) {
    if (!m_UseHeadBob) return;
    engine::Transform& camera = m_Camera->transform();
    const engine::CharacterMover& mover = *m_CharacterController;
    const float moving = glm::length(mover.velocity());
    Vec3 newPosition;
    if (moving > 0 && mover.isGrounded()) {
        // The bob works from its stored origin and not from the current position, so the dip
        // subtracted below does not add up from step to step.
        camera.SetLocalPosition(m_HeadBob.DoHeadBob(moving + speed * StepFactor()));
        newPosition = camera.localPosition();
        newPosition.y = camera.localPosition().y - m_JumpBob.Offset();
    } else {
        newPosition = camera.localPosition();
        // Standing or in the air, the height returns to rest less the dip, while the sideways sway
        // stays where it stopped.
        newPosition.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    camera.SetLocalPosition(newPosition);
}

void TouchScreenFPC::OnMoverHit(const engine::MoverHit& hit) {
    if (!enabled()) return;
    // Only the ground was touched last move: standing on a loose body does not push it.
    if (m_CollisionFlags == engine::CollisionFlags::Below) return;
    engine::RigidBody* body = hit.rigidbody;
    if (!body || body->isKinematic()) return;
    // A tenth of the player's velocity becomes the impulse, 0.5 at 5 m/s. Applied at the contact
    // point, it can spin the body as well as shove it.
    body->AddForceAtPosition(hit.controller->velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

ZV_COMPONENT(TouchScreenFPC, engine::Component)
