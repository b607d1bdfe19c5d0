#include "game/Settings.h"

#include <stdexcept>
#include <string>

#include "game/ChickenMode.h"
#include "game/SkullMode.h"
#include "platform/LaunchOptions.h"

namespace {
// `--mode skull` on the command line, `mode: skull` in a playtest: chosen before the first scene,
// as the difficulty picker does before it loads the game.
const platform::LaunchOptionRegistrar modeOption("mode", [](const std::string& value) {
    Settings::Instance().SelectMode(Settings::ParseMode(value));
});
}  // namespace

Settings::Settings() {
    SelectMode(GameModes::Chicken);
}

Settings& Settings::Instance() {
    if (!_instance) _instance.reset(new Settings());
    return *_instance;
}

void Settings::SelectMode(GameModes mode) {
    _mode = mode;
    GetGameModeInstanceByType(mode)->SetSettingsValues(*this);
}

std::unique_ptr<IGameMode> Settings::GetGameModeInstanceByType(GameModes modes) {
    switch (modes) {
        case GameModes::Skull:
            return std::make_unique<SkullMode>();
        case GameModes::Chicken:
            return std::make_unique<ChickenMode>();
    }
    throw std::invalid_argument("GameMode not valid");
}

Settings::GameModes Settings::ParseMode(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "chicken") return GameModes::Chicken;
    if (lower == "skull") return GameModes::Skull;
    throw std::invalid_argument("unknown mode \"" + std::string(name) + "\" (chicken or skull)");
}
