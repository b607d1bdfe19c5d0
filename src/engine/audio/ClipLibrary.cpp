/*
 * Finds, decodes or renders clips by name and remembers the outcome. Check, Find and Length all go
 * through Load, which looks in the cache of the current content folder first and calls Resolve,
 * then DecodeWav or SoundSynth::Render, on a miss. Failures are kept as text in the entry, so a
 * bad clip costs one attempt.
 */
#include "engine/audio/ClipLibrary.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/TextResources.h"
#include "engine/core/Value.h"

namespace engine {

namespace fs = std::filesystem;

std::string AudioClipKind::Check(const std::string& name) {
    return ClipLibrary::Get().Check(name);
}

ClipLibrary& ClipLibrary::Get() {
    static ClipLibrary library;
    return library;
}

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Converts whatever format the file has to mono floats at 48 kHz. Throws with SDL's error text,
// which Load turns into the entry's error.
std::shared_ptr<ClipData> DecodeWav(const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes))
        throw std::runtime_error(file + ": " + SDL_GetError());
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, ClipData::RATE) < 0) {
        SDL_FreeWAV(buffer);
        throw std::runtime_error(file + ": " + SDL_GetError());
    }
    // SDL converts in place, and the data may grow on the way, so the buffer is len_mult times the
    // input size.
    std::vector<Uint8> work(static_cast<size_t>(bytes) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) throw std::runtime_error(file + ": " + SDL_GetError());
    // len_cvt is the size after conversion. One second of 16-bit mono at 48 kHz goes from 96000
    // bytes to 192000, which makes 48000 samples.
    const int outBytes = cvt.needed ? cvt.len_cvt : cvt.len;
    auto clip = std::make_shared<ClipData>();
    clip->name = file;
    clip->samples.resize(static_cast<size_t>(outBytes) / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    return clip;
}

}  // namespace

std::string ClipLibrary::Resolve(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path& root = TextResources::ContentRoot();
    if (EndsWith(name, ".wav")) {
        // A name with the extension is taken from the content folder itself: "sounds/hit.wav"
        // works, while "hit.wav" is not looked for in sounds.
        fs::path p = fs::path(name).is_absolute() ? fs::path(name) : root / name;
        return fs::is_regular_file(p) ? p.string() : std::string();
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return {};
    // The order matters: when both files exist, the recipe is used and the recording ignored.
    for (const char* ext : {".yaml", ".wav"}) {
        fs::path p = root / "sounds" / (name + ext);
        if (fs::is_regular_file(p)) return p.string();
    }
    return {};
}

// The returned reference stays good while other clips are added, because std::map does not move
// its entries.
ClipLibrary::Entry& ClipLibrary::Load(const std::string& name) {
    const std::string& root = TextResources::ContentRoot().native();
    // Switching content folders picks another cache and leaves the old one filled, so switching
    // back needs no new decoding.
    if (!_current || root != _root) {
        _root = root;
        _current = &_byRoot[_root];
    }
    if (auto it = _current->find(name); it != _current->end()) return it->second;
    // Stored before anything can fail, so failures are remembered as well: a file added later
    // under the same folder is not noticed.
    Entry& e = (*_current)[name];
    std::string file = Resolve(name);
    if (file.empty()) {
        const std::string folder = TextResources::ContentRoot().string();
        e.error = EndsWith(name, ".wav") ? "no sound file \"" + name + "\" under " + folder
                                         : "no sound clip \"" + name + "\" (looked for sounds/" + name +
                                               ".yaml and .wav under " + folder + ")";
        return e;
    }
    // Parse, decode and render errors end here as text; callers see a null clip instead of an
    // exception.
    try {
        if (EndsWith(file, ".wav")) {
            e.clip = DecodeWav(file);
        } else {
            e.clip = SoundSynth::Render(ParseYamlFile(file), name);
        }
    } catch (const std::exception& err) {
        e.error = std::string("sound clip \"") + name + "\": " + err.what();
    }
    return e;
}

std::string ClipLibrary::Check(const std::string& name) {
    if (name.empty()) return {};
    return Load(name).error;
}

std::shared_ptr<const ClipData> ClipLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    Entry& e = Load(name);
    // The flag sits in the cache entry, so a missing clip played every frame logs one line per
    // content folder.
    if (!e.clip && !e.logged) {
        e.logged = true;
        Log::Error("{}", e.error);
    }
    return e.clip;
}

double ClipLibrary::Length(const std::string& name) {
    auto clip = Find(name);
    return clip ? clip->length() : -1.0;
}

}  // namespace engine
