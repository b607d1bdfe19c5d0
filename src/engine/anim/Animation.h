#pragma once
// Plays one clip on its object and the children the clip names, with no controller: a screw
// turning out, a lamp swinging. Play starts the clip from its beginning; a clip that does not
// loop stops on its last pose and keeps it. Advances once per frame in game time.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Animation final : public Component {
public:
    static void Reflect(TypeBuilder<Animation>& t);

    AnimationClipAsset clip;         // the default clip
    bool playAutomatically = false;  // play it each time the object is enabled

    // From the start of the clip; logs an error when there is none.
    void Play();
    // Holds the pose where it is.
    void Stop() { _playing = false; }
    bool isPlaying() const { return _playing; }

    void OnEnable() override;
    void Update() override;

private:
    void ResolveTargets();
    void ApplyPose(float clipTime);

    const AnimationClipFile* _bound = nullptr;
    std::vector<Ref<Transform>> _targets;
    std::vector<SampledPose> _pose;
    double _time = 0;
    bool _playing = false;
};

}  // namespace engine
