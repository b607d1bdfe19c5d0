/*
 * Each trigger flips the drawer between depth 0 and its opened depth and starts a sequence that
 * moves it there over the next frames. Running sequences all read the same target member.
 */
#include "interaction/Drawer.h"

#include "engine/core/Time.h"

void Drawer::Reflect(engine::TypeBuilder<Drawer>& t) {
    t.Field("oppenedZ", &Drawer::oppenedZ).Unit("local units");
    t.Field("openingSound", &Drawer::openingSound);
    t.Field("opened", &Drawer::opened);
    t.Field("targetPosition", &Drawer::targetPosition);
}

void Drawer::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    const engine::Vec3 here = transform().localPosition();
    // Only the depth of the configured target is kept; x and y come from the drawer's own place,
    // so it doesn't slide sideways.
    targetPosition = engine::Vec3(here.x, here.y, targetPosition.z);
}

void Drawer::HandleInteraction(Player&) {
    // Chosen from the old state, before the flag flips below.
    targetPosition.z = opened ? 0.0f : oppenedZ;
    engine::AudioSource::PlayOptional(audioSource.Get(), openingSound);
    opened = !opened;
    StartSequence("MoveObject", MoveObject());
}

engine::Sequence Drawer::MoveObject() {
    engine::Transform& t = transform();
    while (glm::distance(t.localPosition(), targetPosition) >= ARRIVED) {
        t.SetLocalPosition(
            engine::math::SlerpVec(t.localPosition(), targetPosition, engine::Time::deltaTime() * SPEED));
        co_await engine::EndOfFrame();
    }
}

ZV_COMPONENT(Drawer, InteractElement)
