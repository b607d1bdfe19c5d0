#pragma once
// Sound clips by name under the content folder (TextResources::ContentRoot): a synth recipe
// sounds/NAME.yaml, a recording sounds/NAME.wav, or a content path ending in ".wav". Each is
// made or decoded once, on first use, into mono float samples at the mixer's rate.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/ClipData.h"

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& Get();

    // The file a clip name stands for, or empty when there is none.
    std::string Resolve(const std::string& name) const;
    // Empty when the clip exists and can be made, else the reason (with the file's place).
    std::string Check(const std::string& name);
    // Null (logged once) when it cannot be had.
    std::shared_ptr<const ClipData> Find(const std::string& name);
    // Seconds; negative when the clip cannot be had.
    double Length(const std::string& name);

private:
    ClipLibrary() = default;
    struct Entry {
        std::shared_ptr<const ClipData> clip;
        std::string error;
        bool logged = false;
    };
    Entry& Load(const std::string& name);
    // By content folder, then by name: a lookup of a clip played before allocates nothing.
    std::map<std::string, std::map<std::string, Entry, std::less<>>> _byRoot;
    std::string _root;  // the content folder of `_current`
    std::map<std::string, Entry, std::less<>>* _current = nullptr;
};

}  // namespace engine
