/*
 * Turns calls on a scene object into voices in the mixer while tracking on its own when the sound
 * ends. Play and PlayOneShot check the source and clip, work out an end time from the clip's
 * length, record the play, then pass it to the current mixer if there is one. isPlaying looks only
 * at the stored end times, so it works without a mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A clip whose length cannot be told sounds until the next frame: playing, right after the
// call, but code waiting for its end does not wait for ever.
double EndOf(const std::string& clipName, double now) {
    double length = ClipLibrary::Get().Length(clipName);
    return now + (length >= 0 ? length : 1e-9);
}
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume).Range(0, 1);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatial", &AudioSource::spatial);
    t.Field("minDistance", &AudioSource::minDistance).Min(0).Unit("m");
    t.Field("maxDistance", &AudioSource::maxDistance).Min(0).Unit("m");
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    // PlayOneShot is overloaded, and the typed pointer picks the form without a volume scale.
    void (AudioSource::*oneShot)(const AudioClip&) = &AudioSource::PlayOneShot;
    t.Op("PlayOneShot", oneShot);
}

// `what` is the name of the refused call, used in the warning.
bool AudioSource::CanPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        Log::Warn("{}: {} on a disabled audio source is ignored", path(), what);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (clip.empty()) {
        Log::Warn("{}: Play with no clip", path());
        return;
    }
    double now = Time::unscaledTime();
    // A loop's infinite end keeps isPlaying true until Stop resets it. The clip's length is not
    // looked up in that case.
    _clipEnd = loop ? std::numeric_limits<double>::infinity() : EndOf(clip.name, now);
    AudioLog::Record(clip.name, gameObject().path(), false);
    if (AudioMixer* mixer = AudioMixer::Current())
        mixer->Play(*this, ClipLibrary::Get().Find(clip.name), false, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    PlayOneShot(oneShot, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (oneShot.empty()) {
        Log::Warn("{}: PlayOneShot with no clip", path());
        return;
    }
    // The later end wins: with one-shots ending at 5.0 and 3.2, the value stays 5.0 whichever was
    // played first.
    _oneShotEnd = std::max(_oneShotEnd, EndOf(oneShot.name, Time::unscaledTime()));
    AudioLog::Record(oneShot.name, gameObject().path(), true);
    if (AudioMixer* mixer = AudioMixer::Current())
        mixer->Play(*this, ClipLibrary::Get().Find(oneShot.name), true, volumeScale);
}

void AudioSource::PlayOptional(AudioSource* source, const AudioClip& clip) {
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

void AudioSource::Stop() {
    // Game time never falls below -1, so isPlaying turns false at once, and a later one-shot's
    // std::max starts afresh.
    _clipEnd = -1.0;
    _oneShotEnd = -1.0;
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Stop(*this);
}

bool AudioSource::isPlaying() const {
    double now = Time::unscaledTime();
    return now < _clipEnd || now < _oneShotEnd;
}

void AudioSource::OnEnable() {
    // An empty clip is passed over quietly here, where Play would warn.
    if (playOnAwake && !clip.empty()) Play();
}

// Also clears the end times, so a source enabled again does not report a sound cut off earlier.
void AudioSource::OnDisable() {
    Stop();
}

ZV_COMPONENT(AudioSource, Component)

}  // namespace engine
