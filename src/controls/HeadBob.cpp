/*
 * Sways the camera around the position stored by Setup. Each step samples the curve at two cycle
 * times and then advances both by the distance walked over the interval, so the sway keeps pace
 * with speed.
 */
#include "controls/HeadBob.h"

#include <cmath>

#include "engine/core/Time.h"

void HeadBob::Reflect(engine::StructBuilder<HeadBob>& s) {
    s.Field("horizontalRange", &HeadBob::horizontalRange).Min(0).Unit("m");
    s.Field("verticalRange", &HeadBob::verticalRange).Min(0).Unit("m");
    s.Field("verticalToHorizontalRatio", &HeadBob::verticalToHorizontalRatio).Min(0);
    s.Field("curve", &HeadBob::curve);
}

void HeadBob::Setup(const engine::Transform& camera, float baseInterval) {
    _origin = camera.localPosition();
    _interval = baseInterval;
    _cycleX = 0;
    _cycleY = 0;
}

float HeadBob::Sample(float time) const {
    if (curve.empty()) return 0;
    const float length = curve.back().x;
    // The second fmod brings negative times into range: with length 2, -0.5 becomes 1.5.
    if (length > 0) time = std::fmod(std::fmod(time, length) + length, length);
    if (time <= curve.front().x) return curve.front().y;
    for (size_t i = 1; i < curve.size(); ++i) {
        const engine::Vec2 a = curve[i - 1], b = curve[i];
        if (time <= b.x) return b.x > a.x ? engine::math::LerpF(a.y, b.y, (time - a.x) / (b.x - a.x)) : b.y;
    }
    return curve.back().y;
}

engine::Vec3 HeadBob::DoHeadBob(float speed) {
    // Sampled before the cycles advance, so the first step after Setup reads time 0.
    const engine::Vec3 p(_origin.x + Sample(_cycleX) * horizontalRange,
                         _origin.y + Sample(_cycleY) * verticalRange, _origin.z);
    if (_interval > 0) {
        const float advance = speed * engine::Time::deltaTime() / _interval;
        // The floor keeps fmod from dividing by zero, which would turn the cycle into NaN.
        const float length = curve.empty() ? 1.0f : std::max(curve.back().x, 1e-6f);
        _cycleX = std::fmod(_cycleX + advance, length);
        _cycleY = std::fmod(_cycleY + advance * verticalToHorizontalRatio, length);
    }
    return p;
}
