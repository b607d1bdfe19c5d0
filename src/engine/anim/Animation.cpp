/*
 * Plays a clip by sampling it into a scratch pose and copying the sampled channels to the target
 * transforms. Play binds the clip, finds its targets and shows the first pose at once; Update then
 * advances the time and samples again. Update works on the clip bound by the last Play, so
 * assigning another one has no effect until Play runs again.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.ReadOnlyState("isPlaying", &Animation::isPlaying);
    t.Op("Play", &Animation::Play);
    t.Op("Stop", &Animation::Stop);
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Play() {
    if (clip.empty()) {
        Log::Error("{}: Animation.Play() with no clip", path());
        return;
    }
    // The targets are looked up only when the clip has changed; replaying the same clip reuses
    // them.
    if (_bound != clip.loaded.get()) ResolveTargets();
    _time = 0;
    _playing = true;
    ApplyPose(0);
}

void Animation::Update() {
    if (!_playing) return;
    const AnimationClip& c = _bound->clip;
    _time += Time::deltaTime();
    if (c.loop) {
        // _time itself keeps growing and only the sample time wraps: 1.5 s into a 0.6 s clip
        // samples 0.3.
        ApplyPose(static_cast<float>(std::fmod(_time, static_cast<double>(c.length))));
        return;
    }
    // Clamped before the last ApplyPose, so the object ends on the final pose however far the
    // frame overshot.
    if (_time >= c.length) {
        _time = c.length;
        _playing = false;
    }
    ApplyPose(static_cast<float>(_time));
}

void Animation::ResolveTargets() {
    _bound = clip.loaded.get();
    _targets.clear();
    for (const std::string& p : _bound->targetPaths) {
        Transform* t = transform().FindPath(p);
        if (!t)
            Log::Error("{}: animation clip {} animates \"{}\", which is not below this object", path(),
                       _bound->file, p);
        // Added even when null, because a track's target number is an index into this list.
        _targets.emplace_back(t);
    }
    _pose.assign(_targets.size(), SampledPose{});
}

void Animation::ApplyPose(float clipTime) {
    // Sample only adds mask bits, so bits from the previous frame have to be cleared first.
    for (SampledPose& p : _pose) p.mask = 0;
    _bound->clip.Sample(clipTime, _pose.data());
    for (size_t i = 0; i < _targets.size(); ++i) {
        Transform* t = _targets[i].Get();
        const SampledPose& p = _pose[i];
        if (!t) continue;
        if (p.mask & static_cast<uint8_t>(PoseChannel::Position)) t->SetLocalPosition(p.position);
        if (p.mask & static_cast<uint8_t>(PoseChannel::Rotation)) t->SetLocalRotation(p.rotation);
        if (p.mask & static_cast<uint8_t>(PoseChannel::Scale)) t->SetLocalScale(p.scale);
    }
}

ZV_COMPONENT(Animation, Component)

}  // namespace engine
