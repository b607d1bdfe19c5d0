#pragma once
// Every play of every audio source, in order, for tests and playtests to read. Kept whether or
// not a sound device is open.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioPlay {
    std::string clip;
    std::string source;  // path of the source's object
    bool oneShot = false;
    long frame = -1;  // engine frame of the call
};

class AudioLog {
public:
    static const std::vector<AudioPlay>& Plays();
    static void Clear();
    static void Record(std::string_view clip, std::string_view source, bool oneShot);
    // Plays of `clip` (any clip when empty) from `source` (any source when empty) at or after
    // index `from`.
    static long Count(std::string_view clip, std::string_view source = {}, size_t from = 0);

    // A long session would otherwise grow the record without end: past this many, the oldest
    // half is dropped.
    static constexpr size_t LIMIT = 100000;
};

}  // namespace engine
