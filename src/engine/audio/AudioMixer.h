#pragma once
// Mixes the playing audio sources into stereo at 48 kHz. Sources start and stop voices on the
// main thread; once a frame the mixer sets each voice's loudness and pan from where its source
// stands relative to the listener (the drawing camera); the output thread only adds samples.
// Output goes to an SDL audio device; when none opens (or the run is headless) the dummy
// driver takes its place, which the log says once.
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/ClipData.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct SDL_Thread;

namespace engine {

class AudioSource;

class AudioMixer final : public EngineModule {
public:
    enum class Output {
        Device,  // a sound card, falling back to the dummy driver
        Dummy,   // the dummy driver: real-time mixing, silent (headless runs)
        None,    // no thread at all: Mix is called by hand (tests)
    };
    static constexpr int MAX_VOICES = 64;

    explicit AudioMixer(Output output);
    ~AudioMixer() override;
    static AudioMixer* Current();

    // A new voice for `source`; a plain Play replaces the source's previous plain voice.
    void Play(const AudioSource& source, std::shared_ptr<const ClipData> clip, bool oneShot,
              float volumeScale);
    void Stop(const AudioSource& source);

    void EndFrame() override;  // follows the sources and the listener
    void OnSceneUnloading(Scene&) override;

    // Adds nothing but what plays: writes `frames` interleaved stereo frames.
    void Mix(float* out, int frames);

    int activeVoices() const;
    // The driver in use; waits for the device to be open.
    const std::string& driver();
    // Loudness (left, right) of a source heard from the current listener.
    static Vec2 Gains(const AudioSource& source);

private:
    struct Voice {
        std::shared_ptr<const ClipData> clip;
        size_t position = 0;
        ObjectId source;
        bool oneShot = false;
        bool loop = false;
        bool active = false;
        float volumeScale = 1.0f;
        Vec2 gain{0};     // target, set by the main thread
        Vec2 current{0};  // reached by the output thread, ramped per buffer to avoid clicks
    };
    void Lock();
    void Unlock();
    // Runs on the opener thread: opens the device paused, touching no voice.
    void OpenDevice(bool dummyOnly);
    void StartWhenOpen();
    void CloseDevice();

    std::array<Voice, MAX_VOICES> _voices;
    // Opening a sound device can take a tenth of a second (longer when the system has none and
    // says so slowly), so it happens beside the first frames. The mixer only locks and the
    // output thread only runs once the main thread has seen it open.
    struct SDL_Thread* _opener = nullptr;  // an SDL thread: SDL frees its per-thread error text
    std::atomic<bool> _opened{false};
    uint32_t _openedDevice = 0;  // written by the opener before _opened
    uint32_t _device = 0;        // the running device, main thread only
    bool _audioInitDirect = false;
    bool _dummyOnly = false;
    bool _started = false;
    std::string _openError, _openWarning;  // for the main thread to log
    std::string _driver = "none";
};

}  // namespace engine
