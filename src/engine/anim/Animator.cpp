/*
 * Runs a controller's state machine and writes the resulting pose to the objects below this one.
 * Each Advance moves the state times on, fires the events passed over, then either continues a
 * fade or looks for a transition, and applies the pose. Binding is lazy: the calls that need the
 * controller go through EnsureBound, which notices when the field holds another one. Enter counts
 * up _serial, and that is how Advance learns that an event has changed the state under it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

const char* TypeName(AnimatorController::ParamType t) {
    switch (t) {
        case AnimatorController::ParamType::Bool:
            return "bool";
        case AnimatorController::ParamType::Trigger:
            return "trigger";
        case AnimatorController::ParamType::Float:
            return "float";
    }
    return "?";
}

// Whether an event's argument can be handed to an operation taking `kind`.
bool ArgFits(const AnimatorController::Event& e, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
        case ArgKind::String:
            return true;
        case ArgKind::Bool:
            return !e.hasArg || e.argValue.isBool();
        case ArgKind::Int:
        case ArgKind::Float:
            return !e.hasArg || e.argValue.isNumber();
        // The remaining kinds are refused even when the event carries no argument.
        default:
            return false;
    }
}

// currentStateName returns a reference, so its "no state" answer must outlive the call.
const std::string kNoState;

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed).Unit("x playback");
    t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    t.StateProperty("state", &Animator::StateProperty, &Animator::SetStateProperty);
    t.StateProperty("normalizedTime", &Animator::normalizedTime, &Animator::SetNormalizedTime);
    t.Op("SetTrigger", &Animator::OpSetTrigger);
    t.Op("ResetTrigger", &Animator::OpResetTrigger);
    t.Op("Play", &Animator::OpPlay);
    t.Op("Rebind", &Animator::Rebind);
}

// Comparing pointers on each use means a newly assigned controller takes effect at the next call,
// starting from its default parameters and entry state.
bool Animator::EnsureBound() {
    if (_bound != controller.controller.get()) Bind();
    return _bound != nullptr;
}

void Animator::Bind() {
    // Sharing ownership keeps the bound controller alive after the field changes. Its address
    // therefore cannot be reused by a new controller, which would defeat the comparison in
    // EnsureBound.
    _keep = controller.controller;
    _bound = _keep.get();
    _targets.clear();
    _targetsResolved = false;
    _eventFlagBase.clear();
    _eventReported.clear();
    if (!_bound) {
        _params.clear();
        _state = -1;
        return;
    }
    _targets.resize(_bound->targetPaths.size());
    _poseA.assign(_targets.size(), SampledPose{});
    _poseB.assign(_targets.size(), SampledPose{});
    // Gives each event of each state its own slot in one flat list. States with 2, 0 and 3 events
    // get bases 0, 2 and 2, and event 1 of the third state uses slot 3.
    for (const Controller::State& s : _bound->states) {
        _eventFlagBase.push_back(_eventReported.size());
        _eventReported.resize(_eventReported.size() + s.events.size(), 0);
    }
    ResetState();
}

// Touches no transforms; the entry state's pose appears at the next Advance. Requires a bound
// controller.
void Animator::ResetState() {
    _params.resize(_bound->parameters.size());
    for (size_t i = 0; i < _params.size(); ++i) _params[i] = _bound->parameters[i].defaultValue;
    Enter(_bound->entry);
}

void Animator::ResolveTargets() {
    // Set before the search, so a path that is not found is logged once per resolve and not on
    // each frame.
    _targetsResolved = true;
    for (size_t i = 0; i < _targets.size(); ++i) {
        const std::string& p = _bound->targetPaths[i];
        Transform* t = transform().FindPath(p);
        Target& target = _targets[i];
        target.transform = t;
        if (!t) {
            Log::Error("{}: animation controller {} animates \"{}\", which is not below this object", path(),
                       _bound->file, p);
            continue;
        }
        // Advance resolves before it applies any pose, so these are the values the object had
        // before this controller moved it. Rebind puts them back.
        target.restPosition = t->localPosition();
        target.restRotation = t->localRotation();
        target.restScale = t->localScale();
    }
}

// Returns the parameter's index, or -1 after logging why not. The const_cast lets const getters
// bind lazily as well. The type must match exactly: GetFloat on a bool parameter logs an error and
// gives 0.
int Animator::Param(std::string_view name, Controller::ParamType type, const char* op) const {
    if (!const_cast<Animator*>(this)->EnsureBound()) {
        Log::Error("{}: Animator.{}(\"{}\") with no controller", path(), op, name);
        return -1;
    }
    int i = _bound->FindParameter(name);
    if (i < 0) {
        Log::Error("{}: Animator.{}: parameter \"{}\" does not exist in {}", path(), op, name, _bound->file);
        return -1;
    }
    if (_bound->parameters[i].type != type) {
        Log::Error("{}: Animator.{}: parameter \"{}\" is a {}, not a {}", path(), op, name,
                   TypeName(_bound->parameters[i].type), TypeName(type));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    // All parameter types share one float array; bools and triggers are stored as 1 or 0.
    if (int i = Param(name, Controller::ParamType::Bool, "SetBool"); i >= 0) _params[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, Controller::ParamType::Bool, "GetBool");
    return i >= 0 && _params[i] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, Controller::ParamType::Float, "SetFloat"); i >= 0) _params[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, Controller::ParamType::Float, "GetFloat");
    return i >= 0 ? _params[i] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or
    // the state machine is reset. Setting it twice before then counts once.
    if (int i = Param(name, Controller::ParamType::Trigger, "SetTrigger"); i >= 0) _params[i] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, Controller::ParamType::Trigger, "ResetTrigger"); i >= 0) _params[i] = 0.0f;
}

void Animator::Play(std::string_view stateName) {
    if (!EnsureBound()) {
        Log::Error("{}: Animator.Play(\"{}\") with no controller", path(), stateName);
        return;
    }
    int s = _bound->FindState(stateName);
    if (s < 0) {
        Log::Error("{}: Animator.Play: state \"{}\" does not exist in {}", path(), stateName, _bound->file);
        return;
    }
    // Cuts straight to the start of the state and drops a running fade. Parameters keep their
    // values, and naming the current state restarts it.
    Enter(s);
}

void Animator::Rebind() {
    if (!EnsureBound()) return;
    // The rest pose goes back before the targets are marked unresolved, because the next Advance
    // records whatever the transforms then hold as the new rest pose. Targets that were never
    // resolved have no rest pose to return to.
    if (_targetsResolved) {
        for (Target& t : _targets) {
            if (Transform* tr = t.transform.Get()) {
                tr->SetLocalPosition(t.restPosition);
                tr->SetLocalRotation(t.restRotation);
                tr->SetLocalScale(t.restScale);
            }
        }
    }
    _targetsResolved = false;
    // Event problems already reported may be logged again after a rebind.
    std::fill(_eventReported.begin(), _eventReported.end(), 0);
    ResetState();
}

// Every change of the current state to another passes through here, which also ends a fade. The
// count in _serial rises even when the same state is entered again, so a restart is noticed too.
void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _next = -1;
    _nextTime = 0;
    _fadeElapsed = _fadeDuration = 0;
    ++_serial;
}

const std::string& Animator::currentStateName() const {
    if (!const_cast<Animator*>(this)->EnsureBound() || _state < 0) return kNoState;
    return _bound->states[_state].name;
}

float Animator::normalizedTime() const {
    if (!const_cast<Animator*>(this)->EnsureBound() || _state < 0) return 0.0f;
    // Not wrapped or clamped: 5 s into a 2 s state gives 2.5, whether or not it loops. During a
    // fade this still describes the state being left.
    return static_cast<float>(_time / _bound->states[_state].length);
}

void Animator::SetNormalizedTime(float t) {
    if (!EnsureBound() || _state < 0) return;
    // Events between the old and the new time do not fire, since the next Advance starts its
    // window at the time set here.
    _time = std::max(0.0, static_cast<double>(t) * _bound->states[_state].length);
}

bool Animator::IsInTransition(int) const {
    return _next >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        Log::Error("{}: Animator has no layer {} (only layer 0)", path(), layer);
        return info;
    }
    if (!const_cast<Animator*>(this)->EnsureBound() || _state < 0) return info;
    const Controller::State& s = _bound->states[_state];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = static_cast<float>(_time / s.length);
    return info;
}

void Animator::OnEnable() {
    // Before the first bind there is nothing to reset, and a controller swapped while disabled is
    // reset by its own bind.
    if (_bound && _bound == controller.controller.get() && !keepStateOnDisable) ResetState();
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::Advance(float dt) {
    if (!EnsureBound()) return;
    // Events may jump this animator or give it another controller: hold on to this one.
    const std::shared_ptr<const Controller> hold = _keep;
    const Controller& c = *hold;
    if (!_targetsResolved) ResolveTargets();
    // Negative products become 0, so time stands still instead of running backwards.
    const double step = std::max(0.0, static_cast<double>(dt) * speed);
    const uint64_t serial = _serial;

    // The time before the step opens the event window and tells Ready whether an exit time was
    // passed.
    const double prev = _time;
    _time += step * std::max(0.0f, c.states[_state].speed);
    // After an event has changed the state or disabled this animator, the rest of the frame is
    // dropped, since its times and indices belong to the old state. The new state's pose is
    // written by the next Advance.
    if (!FireEvents(c, _state, prev, _time) || _serial != serial) return;
    // While a fade runs no transition is tried, not even one from any state. A trigger set
    // meanwhile stays set and is tested once the fade is over.
    if (_next >= 0) {
        const double prevNext = _nextTime;
        _nextTime += step * std::max(0.0f, c.states[_next].speed);
        if (!FireEvents(c, _next, prevNext, _nextTime) || _serial != serial) return;
        // The fade follows the animator's speed but not that of either state: at speed 2, a 0.4 s
        // fade takes 0.2 s.
        _fadeElapsed += step;
        if (_fadeElapsed >= _fadeDuration) {
            // The fade is over: the state it led to is current, at the time it has reached.
            int to = _next;
            // Saved because Enter zeroes it. Carrying the time over keeps the motion continuous,
            // and events already fired during the fade do not fire again.
            double t = _nextTime;
            Enter(to);
            _time = t;
        }
        ApplyPose(c);
        return;
    }
    // The state it leaves shows the pose it reached before the next one takes over.
    ApplyPose(c);
    // Take reads the transforms as the start of a fade, which is why the pose had to be written
    // first. The second write shows the new state in this same frame after a cut, or the fade at
    // weight 0.
    if (TryTransitions(c, prev)) ApplyPose(c);
}

// True when every condition holds and the exit time, if there is one, has been reached. A
// transition without conditions depends on its exit time alone.
bool Animator::Ready(const Controller& c, const Controller::Transition& t, double prevTime) const {
    for (const Controller::Condition& cond : t.conditions) {
        float v = _params[cond.param];
        bool ok = false;
        switch (cond.test) {
            case Controller::Test::IsTrue:
            case Controller::Test::Trigger:
                ok = v != 0.0f;
                break;
            case Controller::Test::IsFalse:
                ok = v == 0.0f;
                break;
            case Controller::Test::Greater:
                ok = v > cond.threshold;
                break;
            case Controller::Test::Less:
                ok = v < cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    const Controller::State& s = c.states[_state];
    double now = _time / s.length;
    // Here the exit time counts from entering the state: 2 in a looping state waits for two whole
    // passes.
    if (!s.loop || t.exitTime >= 1.0f) return now >= t.exitTime;
    // In a loop the exit time comes round on every pass, also when a frame jumps past it.
    double prev = prevTime / s.length;
    // With exit time 0.9, a frame going from 0.85 to 1.05 qualifies although 0.05 is below 0.9,
    // because the pass changed and the step began before 0.9. A frame from 0.95 to 1.05 does not.
    double pass = std::floor(now), prevPass = std::floor(prev);
    return now - pass >= t.exitTime || (pass > prevPass && prev - prevPass < t.exitTime);
}

bool Animator::TryTransitions(const Controller& c, double prevTime) {
    // Transitions from any state come before the state's own, and within each list the first that
    // is ready wins.
    for (const Controller::Transition& t : c.anyState) {
        // Without this test, a condition that stays true would restart the state it led to on each
        // frame.
        if (t.to == _state && !t.toSelf) continue;
        if (Ready(c, t, prevTime)) {
            Take(t);
            return true;
        }
    }
    for (const Controller::Transition& t : c.states[_state].transitions) {
        if (Ready(c, t, prevTime)) {
            Take(t);
            return true;
        }
    }
    return false;
}

void Animator::Take(const Controller::Transition& t) {
    // The transition uses up the triggers it tested.
    for (const Controller::Condition& cond : t.conditions)
        if (cond.test == Controller::Test::Trigger) _params[cond.param] = 0.0f;
    // No fade means a cut, which also keeps _fadeDuration above zero whenever _next is set;
    // ApplyPose divides by it.
    if (t.duration <= 0.0f) {
        Enter(t.to);
        return;
    }
    // Remembers where each object stands now, for channels that only one side of the fade
    // animates.
    for (Target& target : _targets) {
        if (Transform* tr = target.transform.Get()) {
            target.fromPosition = tr->localPosition();
            target.fromRotation = tr->localRotation();
            target.fromScale = tr->localScale();
        }
    }
    // _state remains the state being left until Advance ends the fade, so both keep running and
    // firing events.
    _next = t.to;
    _nextTime = 0;
    _fadeElapsed = 0;
    _fadeDuration = t.duration;
}

bool Animator::FireEvents(const Controller& c, int state, double prev, double now) {
    const Controller::State& s = c.states[state];
    // A step of zero length covers no time and fires nothing.
    if (s.events.empty() || now <= prev) return true;
    const uint64_t serial = _serial;
    const size_t base = _eventFlagBase[state];
    // Each event fires once per pass, when the step [prev, now) covers its time.
    double firstPass = 0, lastPass = 0;
    if (s.loop) {
        firstPass = std::floor(prev / s.length);
        lastPass = std::floor(now / s.length);
    }
    // For a loop of 2 s with an event at 0.5, a step from 1.9 to 2.6 covers passes 0 and 1: the
    // event's time 0.5 lies before the step, but 2.5 lies inside it and fires.
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < s.events.size(); ++i) {
            double at = pass * s.length + s.events[i].time;
            // The start is included and the end is not. An event at 0 fires on the first step
            // after entering, and one exactly at the end waits for the next step instead of firing
            // twice.
            if (at < prev || at >= now) continue;
            FireEvent(s.events[i], base + i);
            // Stops at once when an event changed the state or disabled this animator; the events
            // left in this step are dropped.
            if (_serial != serial || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

// Calls the named operation on every component of the object that has one, which can be this
// animator itself. A mismatched argument or a lack of receivers is logged once per event until the
// next bind or Rebind.
void Animator::FireEvent(const Controller::Event& e, size_t flag) {
    SceneObject& object = gameObject();
    bool received = false;
    // By index: a call may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* comp = object.components()[i].get();
        const OpInfo* op = comp->type().FindOp(e.call);
        if (!op) continue;
        // Counted before the argument check, so a mismatch is not reported as having no receiver
        // as well.
        received = true;
        if (!ArgFits(e, op->arg)) {
            if (!_eventReported[flag]) {
                Log::Error("{}: animation event \"{}\" at {} has an argument {} ({}) cannot take", path(),
                           e.call, e.where, comp->type().name, ArgKindName(op->arg));
            }
            _eventReported[flag] = 1;
            continue;
        }
        // A throwing receiver is logged and the remaining components still get the event.
        try {
            op->call(*comp, e.arg);
        } catch (const std::exception& ex) {
            Log::Error("{} ({}) animation event \"{}\" at {}: {}", comp->path(), comp->type().name, e.call,
                       e.where, ex.what());
        } catch (...) {
            Log::Error("{} ({}) animation event \"{}\" at {}: unknown exception", comp->path(),
                       comp->type().name, e.call, e.where);
        }
    }
    if (!received && !_eventReported[flag]) {
        _eventReported[flag] = 1;
        Log::Error(
            "{}: animation event \"{}\" at {} has no receiver: no component here has an operation \"{}\"",
            path(), e.call, e.where, e.call);
    }
}

float Animator::ClipTime(const Controller& c, int state, double time) const {
    const Controller::State& s = c.states[state];
    // Wraps by the state's length, not the clip's: 2 s into a looping 0.8 s state samples 0.4. A
    // state that does not loop is held at its end.
    if (s.loop) return static_cast<float>(std::fmod(time, static_cast<double>(s.length)));
    return static_cast<float>(std::min(time, static_cast<double>(s.length)));
}

void Animator::ApplyPose(const Controller& c) {
    if (_targets.empty()) return;
    const int clipA = c.states[_state].clip;
    const int clipB = _next >= 0 ? c.states[_next].clip : -1;
    // A state without a clip writes nothing, so the objects stay as they were left.
    if (clipA < 0 && clipB < 0) return;
    // Sample only sets bits, so channels from an earlier clip would otherwise count as animated.
    for (SampledPose& p : _poseA) p.mask = 0;
    if (clipA >= 0) c.clips[clipA].Sample(ClipTime(c, _state, _time), _poseA.data());
    const bool fading = _next >= 0;
    if (fading) {
        for (SampledPose& p : _poseB) p.mask = 0;
        if (clipB >= 0) c.clips[clipB].Sample(ClipTime(c, _next, _nextTime), _poseB.data());
    }
    // 0.1 s into a 0.4 s fade gives w = 0.25, a quarter of the way to the next state.
    const float w = fading ? math::Clamp01(static_cast<float>(_fadeElapsed / _fadeDuration)) : 1.0f;
    constexpr auto kPos = static_cast<uint8_t>(PoseChannel::Position);
    constexpr auto kRot = static_cast<uint8_t>(PoseChannel::Rotation);
    constexpr auto kScale = static_cast<uint8_t>(PoseChannel::Scale);
    for (size_t i = 0; i < _targets.size(); ++i) {
        Transform* tr = _targets[i].transform.Get();
        if (!tr) continue;
        const Target& t = _targets[i];
        const SampledPose& a = _poseA[i];
        Vec3 pos;
        Quat rot;
        Vec3 scale;
        uint8_t mask = a.mask;
        if (!fading) {
            pos = a.position, rot = a.rotation, scale = a.scale;
        } else {
            // A side that leaves a channel alone holds it where the fade began.
            const SampledPose& b = _poseB[i];
            // A channel is written if either side animates it. When only the old state moves the
            // position, it blends back to where it stood when the fade began.
            mask |= b.mask;
            pos = math::Lerp(a.mask & kPos ? a.position : t.fromPosition,
                             b.mask & kPos ? b.position : t.fromPosition, w);
            rot = math::Slerp(a.mask & kRot ? a.rotation : t.fromRotation,
                              b.mask & kRot ? b.rotation : t.fromRotation, w);
            scale = math::Lerp(a.mask & kScale ? a.scale : t.fromScale,
                               b.mask & kScale ? b.scale : t.fromScale, w);
        }
        // Unchanged values are not written, so a resting pose does not count as a move.
        if (mask & kPos && tr->localPosition() != pos) tr->SetLocalPosition(pos);
        if (mask & kRot && tr->localRotation() != rot) tr->SetLocalRotation(rot);
        if (mask & kScale && tr->localScale() != scale) tr->SetLocalScale(scale);
    }
}

ZV_COMPONENT(Animator, Component)

}  // namespace engine
