#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A prop that knocks when it hits something faster than 2 m/s: its audio source's clip, from
// the start.
class CollisionSound final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CollisionSound>& t);

    engine::Ref<engine::AudioSource> audioSource;

    static constexpr float SILENT_UP_TO = 2.0f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
