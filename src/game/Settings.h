#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class IGameMode;

// The process-wide difficulty and the values that follow from it. Made on first use, never
// saved: every start of the application begins in Chicken.
class Settings {
public:
    enum class GameModes : int32_t { Chicken = 0, Skull = 1 };

    static Settings& Instance();

    // Stores the mode first, so an invalid value stays in Mode while the other values keep
    // what they held; then throws std::invalid_argument("GameMode not valid").
    void SelectMode(GameModes mode);

    int Lives() const { return _lives; }
    void SetLives(int value) { _lives = value; }
    // Carried for the look sensitivity, but no mode sets it and nothing reads it.
    float CameraSensibility() const { return _cameraSensibility; }
    void SetCameraSensibility(float value) { _cameraSensibility = value; }
    float FlashlightBatteryTime() const { return _flashlightBatteryTime; }
    void SetFlashlightBatteryTime(float value) { _flashlightBatteryTime = value; }
    float AI_ChaseState_AnimationSpeed() const { return _aiChaseAnimationSpeed; }
    void SetAI_ChaseState_AnimationSpeed(float value) { _aiChaseAnimationSpeed = value; }
    float AI_ChaseState_MovementSpeed() const { return _aiChaseMovementSpeed; }
    void SetAI_ChaseState_MovementSpeed(float value) { _aiChaseMovementSpeed = value; }
    GameModes Mode() const { return _mode; }
    void SetMode(GameModes value) { _mode = value; }

    // "chicken" or "skull", any case; throws std::invalid_argument for anything else.
    static GameModes ParseMode(std::string_view name);

private:
    Settings();
    static std::unique_ptr<IGameMode> GetGameModeInstanceByType(GameModes modes);

    static inline std::unique_ptr<Settings> _instance;
    int _lives = 0;
    float _cameraSensibility = 0.0f;
    float _flashlightBatteryTime = 0.0f;
    float _aiChaseAnimationSpeed = 0.0f;
    float _aiChaseMovementSpeed = 0.0f;
    GameModes _mode = GameModes::Chicken;
};
