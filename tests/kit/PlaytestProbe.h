#pragma once
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace playtest {

// A component for fixture scenes that exercise the engine itself: it logs its hooks when
// asked to, counts, runs a countdown sequence and fires an action list.
class PlaytestProbe final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PlaytestProbe>& t);

    bool logHooks = false;
    int counter = 0;
    float speed = 0.0f;  // metres per second along +x, in the frame update
    std::string label;
    engine::Vec3 offset{0};
    engine::Ref<engine::SceneObject> target;
    engine::ActionList onCount;  // fired by Count

    void Count();
    void Fire() { onCount.Invoke(); }
    void DestroyTarget();
    void StartCountdown(float seconds);
    void StartRealtimeCountdown(float seconds);
    void Throw();
    void Say(const std::string& text);

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence Countdown(float seconds, bool realtime);
    void Hook(const char* name);
};

}  // namespace playtest
