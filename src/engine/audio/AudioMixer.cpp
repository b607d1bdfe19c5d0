/*
 * Keeps a fixed set of voices that Play, Stop and EndFrame change on the main thread and Mix reads
 * on SDL's output thread, with the device lock between them. The constructor starts a thread that
 * opens the device; StartWhenOpen, reached from EndFrame and driver(), joins it and unpauses the
 * device. From then on SDL asks for buffers through Callback, which hands them to Mix.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

AudioMixer* g_mixer = nullptr;
// Outlives any one mixer, so a second mixer in the same process does not repeat the fallback
// message.
bool g_saidFallback = false;

// SDL counts bytes and Mix counts stereo frames of two floats: 4096 bytes are 512 frames.
void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioMixer::AudioMixer(Output output) {
    g_mixer = this;
    if (output == Output::None) return;
    _dummyOnly = output == Output::Dummy;
    _opener = SDL_CreateThread(
        [](void* self) {
            auto* mixer = static_cast<AudioMixer*>(self);
            mixer->OpenDevice(mixer->_dummyOnly);
            return 0;
        },
        "audio open", this);
    if (!_opener) OpenDevice(_dummyOnly);  // no thread to spare: open it here
}

AudioMixer::~AudioMixer() {
    // A newer mixer may have taken the pointer over, so it is cleared only while it still names
    // this one.
    if (g_mixer == this) g_mixer = nullptr;
    CloseDevice();
}

void AudioMixer::StartWhenOpen() {
    // The acquire load pairs with the release store at the end of OpenDevice: once it reads true,
    // the opener's plain writes to the device, driver and message fields are visible here.
    // _started lets the messages and the start happen once, even when no device could be opened.
    if (_device || !_opened.load(std::memory_order_acquire) || _started) return;
    _started = true;
    if (_opener) SDL_WaitThread(_opener, nullptr);
    _opener = nullptr;
    // The log is the main thread's: what the opener found is said here, the fallback once.
    if (!_openError.empty()) Log::Error("{}", _openError);
    if (!_openWarning.empty() && !g_saidFallback) Log::Warn("{}", _openWarning);
    if (_driver == "dummy" && !g_saidFallback) {
        if (_openWarning.empty()) Log::Info("audio: headless, mixing silently through the dummy driver");
        g_saidFallback = true;
    }
    _device = _openedDevice;
    // The device was opened paused, so the callback first runs after _device is set and Lock has
    // something to lock.
    if (_device) SDL_PauseAudioDevice(_device, 0);
}

// Joins the opener first, since it may still be writing _openedDevice. A device that opened but
// was never started is closed too. The voices are destroyed after the destructor's body, so no
// callback can still be reading them by then.
void AudioMixer::CloseDevice() {
    if (_opener) SDL_WaitThread(_opener, nullptr);
    _opener = nullptr;
    uint32_t device = _device ? _device : _openedDevice;
    if (device) SDL_CloseAudioDevice(device);
    if (device || _audioInitDirect) {
        // Audio started with SDL_AudioInit has to be ended with SDL_AudioQuit; the subsystem calls
        // are a separate pair.
        if (_audioInitDirect)
            SDL_AudioQuit();
        else
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    _device = _openedDevice = 0;
}

const std::string& AudioMixer::driver() {
    // Joining makes sure _opened is set, so StartWhenOpen below does not turn back for want of it.
    // With Output::None there is no opener and the answer stays "none".
    if (_opener) {
        SDL_WaitThread(_opener, nullptr);
        _opener = nullptr;
    }
    StartWhenOpen();
    return _driver;
}

AudioMixer* AudioMixer::Current() {
    return g_mixer;
}

void AudioMixer::OpenDevice(bool dummyOnly) {
    SDL_AudioSpec want{};
    want.freq = ClipData::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Callback;
    want.userdata = this;
    // Raises the flag on every way out of the function, after the result fields have been written.
    struct Done {
        std::atomic<bool>& flag;
        ~Done() { flag.store(true, std::memory_order_release); }
    } done{_opened};
    std::string reason = "headless";
    if (!dummyOnly) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            // Allowing no changes to `want` makes SDL convert for the hardware, so Mix can count
            // on stereo floats at 48 kHz.
            _openedDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (_openedDevice) {
                _driver = SDL_GetCurrentAudioDriver();
                return;
            }
            // Copied before the subsystem is shut down, as later SDL calls may replace the error
            // text.
            reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            reason = SDL_GetError();
        }
    }
    // No sound card (or none wanted): the dummy driver keeps time without a sound. It is asked
    // for by name, not through the environment, which other threads may be reading.
    _audioInitDirect = SDL_AudioInit("dummy") == 0;
    _openedDevice = _audioInitDirect ? SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0) : 0;
    if (!_openedDevice) {
        _openError = fmt::format("audio: no sound device ({}), and the dummy driver failed too: {}", reason,
                                 SDL_GetError());
        return;
    }
    _driver = "dummy";
    if (!dummyOnly)
        _openWarning =
            fmt::format("audio: no sound device ({}); playing silently through the dummy driver", reason);
}

void AudioMixer::Lock() {
    // While _device is 0 no callback runs, so there is nothing to lock out.
    if (_device) SDL_LockAudioDevice(_device);
}

void AudioMixer::Unlock() {
    if (_device) SDL_UnlockAudioDevice(_device);
}

Vec2 AudioMixer::Gains(const AudioSource& s) {
    float volume = math::Clamp01(s.volume);
    if (!s.spatial) return Vec2(volume);
    const Camera* listener = Camera::current();
    if (!listener) return Vec2(volume);
    const Transform& ear = listener->transform();
    Vec3 to = s.transform().position() - ear.position();
    float d = glm::length(to);
    // Keeps the range sensible for odd settings: nearest is above zero and farthest at least a
    // centimetre beyond it, so neither division below can be by zero.
    float nearest = std::max(s.minDistance, 0.01f), farthest = std::max(s.maxDistance, nearest + 0.01f);
    // Inverse-distance fall-off, brought smoothly to silence over the last quarter of the range.
    float att =
        std::min(1.0f, nearest / std::max(d, 1e-3f)) * math::Clamp01((farthest - d) / (farthest * 0.25f));
    // Runs from -0.8 to 0.8, so neither ear goes fully silent: straight to the right, the left
    // gain is 0.2 and the right 1. A source at the listener itself has no direction and stays
    // centred.
    float pan = d > 1e-3f ? glm::dot(to / d, ear.right()) * 0.8f : 0.0f;
    return Vec2(std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)) * (volume * att);
}

void AudioMixer::Play(const AudioSource& source, std::shared_ptr<const ClipData> clip, bool oneShot,
                      float volumeScale) {
    if (!clip || clip->samples.empty()) return;
    // Worked out before locking, so the output thread does not wait while the scene is read.
    const Vec2 gain = Gains(source) * volumeScale;
    Lock();
    Voice* free = nullptr;
    // The scan goes on past the first free slot, because a later one may hold this source's plain
    // voice, which has to stop.
    for (Voice& v : _voices) {
        if (v.active && !oneShot && !v.oneShot && v.source == source.id())
            v.active = false;  // a plain Play restarts
        if (!v.active && !free) free = &v;
    }
    if (!free) {
        // Every voice busy: the one nearest its end makes room.
        free = &*std::max_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
            // Compares the fractions played by cross-multiplying: 30 of 100 samples against 50 of
            // 200 gives 6000 against 5000, so the first is further along. Loops compete like the
            // rest.
            return a.position * b.clip->samples.size() < b.position * a.clip->samples.size();
        });
    }
    free->clip = std::move(clip);
    free->position = 0;
    free->source = source.id();
    free->oneShot = oneShot;
    free->loop = !oneShot && source.loop;
    free->volumeScale = volumeScale;
    // Starting with current equal to the target avoids a ramp from whatever the slot played last.
    free->gain = free->current = gain;
    free->active = true;
    Unlock();
}

void AudioMixer::Stop(const AudioSource& source) {
    Lock();
    for (Voice& v : _voices)
        if (v.active && v.source == source.id()) v.active = false;
    Unlock();
}

// Frees the voices of sources that are gone or disabled, and gives the others a new target gain
// that Mix moves to over its next buffer. volumeScale is applied again here because Gains knows
// only the source.
void AudioMixer::EndFrame() {
    StartWhenOpen();
    Lock();
    for (Voice& v : _voices) {
        if (!v.active) continue;
        auto* s = dynamic_cast<AudioSource*>(Object::Find(v.source));
        if (!s || !s->isActiveAndEnabled()) {
            v.active = false;
            continue;
        }
        v.gain = Gains(*s) * v.volumeScale;
    }
    Unlock();
}

void AudioMixer::OnSceneUnloading(Scene&) {
    // The scene's sources go with it; voices of survivors keep playing.
    EndFrame();
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    const float step = 1.0f / static_cast<float>(std::max(frames, 1));
    for (Voice& v : _voices) {
        if (!v.active) continue;
        const std::vector<float>& samples = v.clip->samples;
        // The gain climbs in equal steps through the buffer: from 0 to 1 over 4 frames it is 0,
        // 0.25, 0.5, 0.75, and the next buffer starts at 1.
        const Vec2 from = v.current, delta = (v.gain - v.current) * step;
        for (int i = 0; i < frames; ++i) {
            // Tested before the read, so a loop wraps in the middle of a buffer without a gap.
            // Play refuses empty clips, so sample 0 exists after the wrap.
            if (v.position >= samples.size()) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = 0;
            }
            const float s = samples[v.position++];
            const Vec2 g = from + delta * static_cast<float>(i);
            out[2 * static_cast<ptrdiff_t>(i)] += s * g.x;
            out[2 * static_cast<ptrdiff_t>(i) + 1] += s * g.y;
        }
        v.current = v.gain;
    }
    // Many voices at once could clip: bend the peaks instead.
    for (int i = 0; i < frames * 2; ++i) {
        float x = out[i];
        // Up to 0.8 the sample is unchanged. Above that tanh squeezes the rest towards 1, so 1.0
        // becomes about 0.95; the slope is 1 where the two parts meet, which leaves no kink.
        out[i] = std::fabs(x) <= 0.8f
                     ? x
                     : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5.0f), x);
    }
}

namespace {
const ModuleRegistrar audioModule("audio", 40,
                                  [](const ModuleConfig& config) -> std::unique_ptr<EngineModule> {
                                      return std::make_unique<AudioMixer>(config.headless
                                                                              ? AudioMixer::Output::Dummy
                                                                              : AudioMixer::Output::Device);
                                  });
}  // namespace

}  // namespace engine
