/*
 * Steers the scale by feedback from a smoothed frame time. After a change, Follow skips 5 frames,
 * averages 30 and then decides. A step down is remembered in _triedFrom and judged at the next
 * decision: unless it saved at least 5 %, the old scale returns and becomes the floor.
 */
#include "engine/render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float RenderScaleGovernor::Follow(float ms, float scale) {
    if (_targetMs <= 0.0f) return scale;
    ++_sinceFloor;
    if (++_frames <= SETTLE_FRAMES) return scale;
    _averageMs = _averageMs <= 0.0f ? ms : _averageMs * 0.9f + ms * 0.1f;
    if (_frames < SETTLE_FRAMES + MEASURE_FRAMES) return scale;

    auto change = [&](float to) {
        _frames = 0;
        _averageMs = 0.0f;
        return to;
    };
    if (_triedFrom > 0.0f) {
        const float before = _triedFrom;
        _triedFrom = 0.0f;
        if (_averageMs > _msBefore * 0.95f) {
            Log::Info(
                "renderer: {:.1f} ms a frame at {:.0f} % size, no faster than {:.1f} at {:.0f} %: staying at "
                "{:.0f} %",
                _averageMs, scale * 100, _msBefore, before * 100, before * 100);
            // Failing again at the same floor doubles the wait: 600 frames, then 1200, up to 4800.
            if (_floor == before) _retryFrames = std::min(_retryFrames * 2, RETRY_FRAMES * 8);
            _floor = before;
            _floorMs = _msBefore;
            _sinceFloor = 0;
            return change(before);
        }
    }
    const bool changed = std::abs(_averageMs - _floorMs) > _floorMs * CHANGED;
    if (_floor > MIN_SCALE && scale <= _floor && _averageMs > _targetMs &&
        (changed || _sinceFloor >= _retryFrames)) {
        Log::Info(
            "renderer: {:.1f} ms a frame at {:.0f} % size, {:.1f} when it stayed there: trying smaller again",
            _averageMs, scale * 100, _floorMs);
        if (changed) _retryFrames = RETRY_FRAMES;
        _floor = MIN_SCALE;
    }
    float want = scale;
    if (_averageMs > _targetMs)
        want = scale * std::sqrt(_targetMs / _averageMs);  // the cost goes with the pixels
    else if (_averageMs < _targetMs * 0.7f)
        want = scale + 0.05f;
    // Rounds to twentieths. At full size, 20 ms against 16 asks for 0.894, which rounds to 0.9 and
    // then drops to 0.8 because the gap below full size is skipped; going up from 0.8, 0.85
    // becomes 1.
    want = std::floor(want * 20.0f + 0.5f) / 20.0f;
    if (want > LARGEST_SCALED && want < 1.0f) want = want > scale ? 1.0f : LARGEST_SCALED;
    want = std::clamp(want, _floor, 1.0f);
    if (want == scale) {
        // The next decision comes 10 frames from now, and the average runs on instead of starting
        // afresh.
        _frames = SETTLE_FRAMES + MEASURE_FRAMES - 10;  // look again soon
        return scale;
    }
    Log::Info("renderer: {:.1f} ms a frame against {:.1f}: 3D view at {:.0f} % size", _averageMs, _targetMs,
              want * 100);
    if (want < scale) {
        _triedFrom = scale;
        _msBefore = _averageMs;
    }
    return change(want);
}

}  // namespace engine
