#pragma once
// Plays an animation controller on a scene object: keeps its parameter values and the time
// in its state, takes transitions, calls the operations its events name on the components of
// its own object, and poses the children its clips animate. Advances once per frame in game
// time, scaled by `speed`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerAsset.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Animator final : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& t);

    AnimatorControllerAsset controller;
    float speed = 1.0f;               // playback speed; 0 (or below) holds the pose and fires no events
    bool keepStateOnDisable = false;  // otherwise enabling again starts over from the entry state

    // Parameters. An unknown name or a parameter of another type logs an error and does nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);  // stays set until a transition uses it
    void ResetTrigger(std::string_view name);

    // Jumps to a state at its start, leaving any transition.
    void Play(std::string_view stateName);
    // Back to the entry state with default parameters and the pose the children had at first.
    void Rebind();

    const std::string& currentStateName() const;  // empty without a controller
    float normalizedTime() const;
    void SetNormalizedTime(float t);  // within the current state; fires no events on the way
    bool IsInTransition(int layer = 0) const;
    // Only layer 0 exists; any other logs an error and reads as nothing playing.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void OnEnable() override;
    void Update() override;

    // One step of `dt` game seconds (before `speed`); Update calls it with the frame time.
    void Advance(float dt);

private:
    struct Target {
        Ref<Transform> transform;
        Vec3 restPosition{0}, fromPosition{0};
        Quat restRotation{1, 0, 0, 0}, fromRotation{1, 0, 0, 0};
        Vec3 restScale{1}, fromScale{1};
    };
    using Controller = AnimatorController;

    bool EnsureBound();  // false without a controller
    void Bind();
    void ResolveTargets();
    void ResetState();
    int Param(std::string_view name, Controller::ParamType type, const char* op) const;
    bool TryTransitions(const Controller& c, double prevTime);
    bool Ready(const Controller& c, const Controller::Transition& t, double prevTime) const;
    void Take(const Controller::Transition& t);
    void Enter(int state);
    bool FireEvents(const Controller& c, int state, double prev, double now);
    void FireEvent(const Controller::Event& e, size_t flag);
    void ApplyPose(const Controller& c);
    float ClipTime(const Controller& c, int state, double time) const;
    void OpSetTrigger(const std::string& name) { SetTrigger(name); }
    void OpResetTrigger(const std::string& name) { ResetTrigger(name); }
    void OpPlay(const std::string& name) { Play(name); }
    std::string StateProperty() const { return currentStateName(); }
    void SetStateProperty(const std::string& name) { Play(name); }

    const Controller* _bound = nullptr;
    std::shared_ptr<const Controller> _keep;  // what _bound points into
    std::vector<float> _params;
    std::vector<Target> _targets;
    std::vector<SampledPose> _poseA, _poseB;
    std::vector<size_t> _eventFlagBase;   // per state, into _eventReported
    std::vector<uint8_t> _eventReported;  // an event without a receiver is reported once
    bool _targetsResolved = false;
    int _state = -1;
    double _time = 0;  // seconds into the current state
    int _next = -1;    // the state a cross-fade leads to
    double _nextTime = 0;
    double _fadeElapsed = 0, _fadeDuration = 0;
    uint64_t _serial = 0;  // bumped on every jump, so events that jump end the step
};

}  // namespace engine
