/*
 * Gives scenes and tests something they can observe: hooks written to the log, a counter, and
 * operations called by name. Reflect publishes the fields and operations; a host message, a scene
 * action or a finished countdown can all end in Count.
 */
#include "kit/PlaytestProbe.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace playtest {

void PlaytestProbe::Reflect(engine::TypeBuilder<PlaytestProbe>& t) {
    t.Field("logHooks", &PlaytestProbe::logHooks);
    t.State("counter", &PlaytestProbe::counter);
    t.Field("speed", &PlaytestProbe::speed).Unit("m/s");
    t.Field("label", &PlaytestProbe::label);
    t.Field("offset", &PlaytestProbe::offset);
    t.Field("target", &PlaytestProbe::target);
    t.Field("onCount", &PlaytestProbe::onCount);
    t.Op("Count", &PlaytestProbe::Count);
    t.Op("Fire", &PlaytestProbe::Fire);
    t.Op("DestroyTarget", &PlaytestProbe::DestroyTarget);
    t.Op("StartCountdown", &PlaytestProbe::StartCountdown);
    t.Op("StartRealtimeCountdown", &PlaytestProbe::StartRealtimeCountdown);
    t.Op("Throw", &PlaytestProbe::Throw);
    t.Op("Say", &PlaytestProbe::Say);
    // What a host may call back: a text, and nothing.
    t.HostCallback("Hear", &PlaytestProbe::Say);
    // The host's names differ from the scene's, so a host message naming Say or Count finds
    // nothing.
    t.HostCallback("Knock", &PlaytestProbe::Count);
}

void PlaytestProbe::Hook(const char* name) {
    if (logHooks) engine::Log::Info("{} {}", path(), name);
}

void PlaytestProbe::Count() {
    ++counter;
}

void PlaytestProbe::DestroyTarget() {
    // The target is null when it was not set or is already destroyed, and then nothing happens.
    if (engine::SceneObject* t = target.Get()) engine::SceneObject::Destroy(*t);
}

void PlaytestProbe::StartCountdown(float seconds) {
    StartSequence("Countdown", Countdown(seconds, false));
}
void PlaytestProbe::StartRealtimeCountdown(float seconds) {
    StartSequence("Countdown", Countdown(seconds, true));
}

// A coroutine: both parameters are taken by value, so they live on in its frame after the starting
// call returns. Count runs only after the wait is over.
engine::Sequence PlaytestProbe::Countdown(float seconds, bool realtime) {
    if (realtime)
        co_await engine::WaitRealtime(seconds);
    else
        co_await engine::Wait(seconds);
    engine::Log::Info("{} countdown done at {:.3f}", path(), engine::Time::time());
    Count();
}

void PlaytestProbe::Throw() {
    throw std::runtime_error("probe asked to throw");
}

void PlaytestProbe::Say(const std::string& text) {
    engine::Log::Info("{} says {}", path(), text);
}

// The hooks from here on only log one word each, so their order can be read from the log.
void PlaytestProbe::OnCreate() {
    Hook("created");
}
void PlaytestProbe::OnEnable() {
    Hook("enabled");
}
void PlaytestProbe::Start() {
    Hook("started");
}
void PlaytestProbe::OnDisable() {
    Hook("disabled");
}
void PlaytestProbe::OnDestroy() {
    Hook("destroyed");
}

void PlaytestProbe::Update() {
    // Scaled by the frame time: at speed 2, a frame of 0.02 s moves the object 0.04.
    if (speed != 0.0f) transform().Translate(engine::Vec3(speed * engine::Time::deltaTime(), 0, 0));
}

ZV_COMPONENT(PlaytestProbe, engine::Component)

}  // namespace playtest
