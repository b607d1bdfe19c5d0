#pragma once
// A sound emitter on a scene object. Play starts its own clip (restarting it), PlayOneShot
// layers another clip over whatever plays, Stop silences both. Spatial sources are attenuated
// and panned from the listener (the drawing camera); others play at their volume as they are.
// Every play is recorded in AudioLog, with or without a sound device.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioSource final : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& t);

    AudioClip clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = false;  // plays its clip whenever it becomes enabled
    bool spatial = true;
    float minDistance = 1.0f;   // full volume inside this many metres
    float maxDistance = 25.0f;  // silent beyond this

    void Play();
    void PlayOneShot(const AudioClip& oneShot);
    void PlayOneShot(const AudioClip& oneShot, float volumeScale);
    // A sound the scene may leave out: `clip` once on `source`, when there are both.
    static void PlayOptional(AudioSource* source, const AudioClip& clip);
    void Stop();
    // True while its clip or a one-shot still sounds: follows the clip's length in unscaled game
    // time (a loop sounds until stopped), so headless runs agree with what a player hears.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what);
    double _clipEnd = -1.0;     // unscaled time its clip stops; +inf while looping
    double _oneShotEnd = -1.0;  // the latest end of its one-shots
};

}  // namespace engine
