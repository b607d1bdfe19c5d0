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
bool g_saidFallback = false;

void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioMixer::AudioMixer(Output output) {
    if (output != Output::None) OpenDevice(output == Output::Dummy);
    g_mixer = this;
}

AudioMixer::~AudioMixer() {
    if (g_mixer == this) g_mixer = nullptr;
    if (_device) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioMixer* AudioMixer::Current() { return g_mixer; }

void AudioMixer::OpenDevice(bool dummyOnly) {
    SDL_AudioSpec want{};
    want.freq = ClipData::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Callback;
    want.userdata = this;
    auto open = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (_device) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    std::string reason = "headless";
    if (!dummyOnly) {
        if (open()) {
            _driver = SDL_GetCurrentAudioDriver();
            SDL_PauseAudioDevice(_device, 0);
            return;
        }
        reason = SDL_GetError();
    }
    // No sound card (or none wanted): the dummy driver keeps time without a sound.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!open()) {
        Log::Error("audio: no sound device ({}), and the dummy driver failed too: {}", reason, SDL_GetError());
        return;
    }
    _driver = "dummy";
    if (!g_saidFallback) {
        g_saidFallback = true;
        if (dummyOnly)
            Log::Info("audio: headless, mixing silently through the dummy driver");
        else
            Log::Warn("audio: no sound device ({}); playing silently through the dummy driver", reason);
    }
    SDL_PauseAudioDevice(_device, 0);
}

void AudioMixer::Lock() {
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
    float nearest = std::max(s.minDistance, 0.01f), farthest = std::max(s.maxDistance, nearest + 0.01f);
    // Inverse-distance fall-off, brought smoothly to silence over the last quarter of the range.
    float att = std::min(1.0f, nearest / std::max(d, 1e-3f)) * math::Clamp01((farthest - d) / (farthest * 0.25f));
    float pan = d > 1e-3f ? glm::dot(to / d, ear.right()) * 0.8f : 0.0f;
    return Vec2(std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)) * (volume * att);
}

void AudioMixer::Play(const AudioSource& source, std::shared_ptr<const ClipData> clip, bool oneShot, float volumeScale) {
    if (!clip || clip->samples.empty()) return;
    const Vec2 gain = Gains(source) * volumeScale;
    Lock();
    Voice* free = nullptr;
    for (Voice& v : _voices) {
        if (v.active && !oneShot && !v.oneShot && v.source == source.id()) v.active = false;  // a plain Play restarts
        if (!v.active && !free) free = &v;
    }
    if (!free) {
        // Every voice busy: the one nearest its end makes room.
        free = &*std::max_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
            return a.position * b.clip->samples.size() < b.position * a.clip->samples.size();
        });
    }
    free->clip = std::move(clip);
    free->position = 0;
    free->source = source.id();
    free->oneShot = oneShot;
    free->loop = !oneShot && source.loop;
    free->volumeScale = volumeScale;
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

void AudioMixer::EndFrame() {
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
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    const float step = 1.0f / static_cast<float>(std::max(frames, 1));
    for (Voice& v : _voices) {
        if (!v.active) continue;
        const std::vector<float>& samples = v.clip->samples;
        const Vec2 from = v.current, delta = (v.gain - v.current) * step;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= samples.size()) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = 0;
            }
            const float s = samples[v.position++];
            const Vec2 g = from + delta * static_cast<float>(i);
            out[2 * i] += s * g.x;
            out[2 * i + 1] += s * g.y;
        }
        v.current = v.gain;
    }
    // Many voices at once could clip: bend the peaks instead.
    for (int i = 0; i < frames * 2; ++i) {
        float x = out[i];
        out[i] = std::fabs(x) <= 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5.0f), x);
    }
}

namespace {
const ModuleRegistrar audioModule("audio", 40, [](const ModuleConfig& config) -> std::unique_ptr<EngineModule> {
    return std::make_unique<AudioMixer>(config.headless ? AudioMixer::Output::Dummy : AudioMixer::Output::Device);
});
}  // namespace

}  // namespace engine
