#pragma once
#include <string>

#include "ads/AdKeyType.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A button that unlocks something for good after a rewarded video, then hides itself. The unlock
// is kept in the preferences under `key`.
class ADButton final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ADButton>& t);

    std::string key;
    AdKeyType adKeyType = AdKeyType::Guid;

    void OnCreate() override;
    void Update() override;
    void UnlockRewardAD();

private:
    bool _keyless = false;  // ParentName without a parent: said so, does nothing
};
