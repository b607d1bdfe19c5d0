/*
 * Parses a clip from YAML data and samples it at a given time. Parse establishes what Sample
 * relies on: each track has at least one key, its key times strictly increase, and its target is
 * an index into the shared path list. Bad data throws a DataError tied to the offending value.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/ControllerData.h"

namespace engine {

namespace {

Vec3 ReadVec3(const Value& v) {
    if (!v.isList() || v.size() != 3)
        throw DataError(
            v, "expected a list of 3 numbers, found " +
                   (v.isList() ? "a list of " + std::to_string(v.size()) : std::string(v.kindName())));
    for (const Value& e : v.list())
        if (!e.isNumber()) throw DataError(e, "expected a number, found " + std::string(e.kindName()));
    return Vec3(v[0].asNumber(), v[1].asNumber(), v[2].asNumber());
}

std::vector<AnimationClip::Key> ReadKeys(const Value& v) {
    if (!v.isList() || v.size() == 0) throw DataError(v, "expected a list of keys {time, value}");
    std::vector<AnimationClip::Key> keys;
    for (const Value& k : v.list()) {
        animdata::OnlyKeys(k, {"time", "value"}, "key");
        AnimationClip::Key key;
        key.time = animdata::NonNegative(animdata::RequireKey(k, "time"), "time");
        key.value = ReadVec3(animdata::RequireKey(k, "value"));
        // Equal times are refused as well, since Sample divides by the gap between neighbouring
        // keys.
        if (!keys.empty() && key.time <= keys.back().time)
            throw DataError(*k.Get("time"), "key times must increase");
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

AnimationClip AnimationClip::Parse(const std::string& name, const Value& v, std::vector<std::string>& paths) {
    animdata::OnlyKeys(v, {"loop", "length", "tracks"}, "clip");
    AnimationClip clip;
    clip.name = name;
    if (const Value* l = v.Get("loop")) clip.loop = animdata::Bool(*l);
    const Value& tracks = animdata::RequireKey(v, "tracks");
    if (!tracks.isList())
        throw DataError(tracks, "tracks: expected a list, found " + std::string(tracks.kindName()));
    float lastKey = 0;
    for (const Value& t : tracks.list()) {
        animdata::OnlyKeys(t, {"path", "position", "rotation", "scale"}, "track");
        const Value& p = animdata::RequireKey(t, "path");
        if (!p.isString())
            throw DataError(p, "path: expected a child path, found " + std::string(p.kindName()));
        auto at = std::find(paths.begin(), paths.end(), p.asString());
        // For a path not yet listed this equals the current size, which is the index push_back is
        // about to give it. It is computed before the push because growing the vector invalidates
        // the iterator.
        int target = static_cast<int>(at - paths.begin());
        if (at == paths.end()) paths.push_back(p.asString());
        bool any = false;
        // One entry in the data can yield up to three tracks, one per channel, all with the same
        // target.
        for (auto [key, channel] :
             {std::pair{"position", PoseChannel::Position}, std::pair{"rotation", PoseChannel::Rotation},
              std::pair{"scale", PoseChannel::Scale}}) {
            const Value* keys = t.Get(key);
            if (!keys) continue;
            any = true;
            Track track{target, channel, ReadKeys(*keys)};
            lastKey = std::max(lastKey, track.keys.back().time);
            clip.tracks.push_back(std::move(track));
        }
        if (!any) throw DataError(t, "a track needs position, rotation or scale keys");
    }
    // The last key over all tracks sets the default length. A longer explicit length holds the
    // final values: keys ending at 0.6 with length 1 rest for 0.4 s.
    clip.length = lastKey;
    if (const Value* l = v.Get("length")) {
        clip.length = animdata::NonNegative(*l, "length");
        if (clip.length < lastKey) throw DataError(*l, "length is shorter than the last key");
    }
    // Looping playback wraps time by the length, so it must be above zero.
    if (clip.length <= 0)
        throw DataError(v, "clip \"" + name + "\" has no length: give it keys after 0 or a length");
    return clip;
}

void AnimationClip::Sample(float t, SampledPose* out) const {
    for (const Track& track : tracks) {
        const std::vector<Key>& k = track.keys;
        // The last value stands unless a key later than t is found, so times past the end hold it.
        Vec3 value = k.back().value;
        if (t <= k.front().time) {
            value = k.front().value;
        } else {
            for (size_t i = 1; i < k.size(); ++i) {
                // With keys 0 at 0 s and 0.03 at 0.6 s, t = 0.3 gives f = 0.5 and a value of
                // 0.015. A t exactly on an inner key falls into the following segment with f = 0,
                // which is that key's value.
                if (t < k[i].time) {
                    float f = (t - k[i - 1].time) / (k[i].time - k[i - 1].time);
                    value = k[i - 1].value + (k[i].value - k[i - 1].value) * f;
                    break;
                }
            }
        }
        SampledPose& pose = out[track.target];
        switch (track.channel) {
            case PoseChannel::Position:
                pose.position = value;
                break;
            case PoseChannel::Rotation:
                // The angles are blended as plain numbers and converted afterwards, so keys of 0
                // and 1080 degrees make three full turns. Blending quaternions would lose the
                // whole turns.
                pose.rotation = math::Euler(value);
                break;
            case PoseChannel::Scale:
                pose.scale = value;
                break;
        }
        // Bits are only added here, so the caller clears the masks before sampling.
        pose.mask |= static_cast<uint8_t>(track.channel);
    }
}

}  // namespace engine
