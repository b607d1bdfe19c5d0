#pragma once

class Settings;

// A difficulty: knows its values and writes them into the settings when it is selected.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual void SetSettingsValues(Settings& settings) = 0;
};
