/*
 * Keeps one process-wide list of plays that Record appends to and Count searches.
 */
#include "engine/audio/AudioLog.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<AudioPlay>& Storage() {
    static std::vector<AudioPlay> plays;
    return plays;
}
}  // namespace

// The reference is to the live list, so later calls to Record and Clear show through it.
const std::vector<AudioPlay>& AudioLog::Plays() {
    return Storage();
}

void AudioLog::Clear() {
    Storage().clear();
}

void AudioLog::Record(std::string_view clip, std::string_view source, bool oneShot) {
    auto& plays = Storage();
    // At 100000 entries the first 50000 go in one erase, and the new play makes 50001. Indices
    // taken before that point to other plays afterwards.
    if (plays.size() >= LIMIT) plays.erase(plays.begin(), plays.begin() + LIMIT / 2);
    plays.push_back(AudioPlay{std::string(clip), std::string(source), oneShot, Time::frameCount()});
}

long AudioLog::Count(std::string_view clip, std::string_view source, size_t from) {
    const auto& plays = Storage();
    long n = 0;
    for (size_t i = from; i < plays.size(); ++i)
        if ((clip.empty() || plays[i].clip == clip) && (source.empty() || plays[i].source == source)) ++n;
    return n;
}

}  // namespace engine
