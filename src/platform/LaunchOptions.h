#pragma once
// Options that the game interprets (`--mode chicken`, a playtest's `mode: skull`). The game
// registers a handler; the player and the runner pass the values on before the first scene.
#include <functional>
#include <string>

namespace platform {

struct LaunchOptionRegistrar {
    LaunchOptionRegistrar(const char* name, std::function<void(const std::string& value)> apply);
};

// Throws std::invalid_argument for an option nobody handles.
void ApplyLaunchOption(const std::string& name, const std::string& value);

}  // namespace platform
