#pragma once

namespace engine {

// The engine's clocks. Totals are kept in double so that adding the frame time never drifts a
// timer by a frame; the per-frame values are float as the game reads them.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realDeltaTime = 0.0;  // the frame's real time exactly as the host gave it
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    long frameCount = -1;
    bool inPhysicsStep = false;
};

class Time {
public:
    static float deltaTime() { return s.inPhysicsStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static double time() { return s.time; }
    static double unscaledTime() { return s.unscaledTime; }
    static double realDeltaTime() { return s.realDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
    static long frameCount() { return s.frameCount; }
    static bool inPhysicsStep() { return s.inPhysicsStep; }

private:
    friend class Engine;
    using State = TimeState;
    static inline State s{};
};

}  // namespace engine
