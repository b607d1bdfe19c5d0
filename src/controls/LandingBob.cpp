/*
 * Runs the dip as two straight legs spread over frames, keeping the current offset for the camera
 * code to subtract.
 */
#include "controls/LandingBob.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

void LandingBob::Reflect(engine::StructBuilder<LandingBob>& s) {
    s.Field("duration", &LandingBob::duration).Min(0).Unit("s");
    s.Field("depth", &LandingBob::depth).Min(0).Unit("m");
}

engine::Sequence LandingBob::DoBobCycle() {
    const float half = duration * 0.5f;
    for (int leg = 0; leg < 2 && half > 0; ++leg) {
        for (float t = 0; t < half; t += engine::Time::deltaTime()) {
            const float f = t / half;
            // With duration 0.2 and depth 0.1, t = 0.05 gives 0.05 on either leg.
            _offset = engine::math::LerpF(0, depth, leg == 0 ? f : 1 - f);
            co_await engine::NextFrame();
        }
    }
    // The last frame stops short of the leg's end, so the rest position is set exactly.
    _offset = 0;
}
