#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayerOptions {
    std::string scene;  // build-list name or file; the first scene of the build list when empty
    std::string mode;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string record;         // write the session's frame times and input here (zevivor run --replay)
    std::string host = "off";   // the host back end: off or simulator
    bool hostConsole = false;   // read host callbacks from standard input
    std::string rewardOutcome;  // the simulator's answer to a rewarded video
    int width = 1280;
    int height = 720;
};

int RunPlayer(const PlayerOptions& options);          // the desktop player (src/app/player)
int RunCheck(const std::vector<std::string>& files);  // zevivor check
int RunDescribe(const std::string& typeName);         // zevivor check --describe TYPE

}  // namespace app
