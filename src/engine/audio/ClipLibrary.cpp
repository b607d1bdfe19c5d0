#include "engine/audio/ClipLibrary.h"

#include <SDL.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {

namespace fs = std::filesystem;

std::string CheckAudioClip(const std::string& name) { return ClipLibrary::Get().Check(name); }

ClipLibrary& ClipLibrary::Get() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::ClipLibrary() : _root(std::string(ZV_SOURCE_DIR) + "/content") {}

void ClipLibrary::SetContentRoot(std::string root) {
    _root = std::move(root);
    _lengths.clear();
}

static bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::string ClipLibrary::Resolve(const std::string& name) const {
    if (name.empty()) return {};
    if (EndsWith(name, ".wav")) {
        fs::path p = fs::path(name).is_absolute() ? fs::path(name) : fs::path(_root) / name;
        return fs::is_regular_file(p) ? p.string() : std::string();
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return {};
    for (const char* ext : {".yaml", ".wav"}) {
        fs::path p = fs::path(_root) / "sounds" / (name + ext);
        if (fs::is_regular_file(p)) return p.string();
    }
    return {};
}

std::string ClipLibrary::Check(const std::string& name) const {
    if (name.empty() || !Resolve(name).empty()) return {};
    if (EndsWith(name, ".wav")) return "no sound file \"" + name + "\" under " + _root;
    return "no sound clip \"" + name + "\" (looked for sounds/" + name + ".yaml and .wav under " + _root + ")";
}

double ClipLibrary::Length(const std::string& name) {
    if (auto it = _lengths.find(name); it != _lengths.end()) return it->second;
    double length = -1.0;
    std::string file = Resolve(name);
    if (EndsWith(file, ".wav")) {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
            int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
            if (frameBytes > 0 && spec.freq > 0) length = double(bytes) / frameBytes / spec.freq;
            SDL_FreeWAV(buffer);
        } else {
            Log::Error("{}: {}", file, SDL_GetError());
        }
    } else if (!file.empty()) {
        try {
            Value recipe = ParseYamlFile(file);
            if (const Value* l = recipe.Get("length"); l && l->isNumber()) length = l->asNumber();
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
        }
    }
    _lengths.emplace(name, length);
    return length;
}

}  // namespace engine
