#pragma once
// Chooses the 3D view's scale from the measured drawing time of each frame, so that a slow
// machine keeps its frame rate by drawing fewer pixels. Down at once when too slow, up slowly
// when there is room, in 5 % steps, never between LARGEST_SCALED and full size. A step down that does not
// make the frames faster (the upscaling has a cost of its own, and not every frame is bound by its pixels) is
// taken back, and the scale stays at or above it while frames cost what they did then: when their cost
// changes (a window over the view closed, another room), or after a while, it tries again.
namespace engine {

class RenderScaleGovernor {
public:
    static constexpr float MIN_SCALE = 0.4f;
    // Below full size the view must be stretched over the frame, a full-screen pass of its own:
    // the first step down goes at least this far, where the pixels saved pay for it.
    static constexpr float LARGEST_SCALED = 0.8f;

    // 0 keeps the scale where it is.
    void SetTarget(float ms) { _targetMs = ms; }
    float target() const { return _targetMs; }
    // One frame took `ms` at `scale`: the scale for the next frame.
    float Follow(float ms, float scale);

private:
    static constexpr int SETTLE_FRAMES = 5;  // the first frames after a change make buffers
    static constexpr int MEASURE_FRAMES = 30;
    static constexpr int RETRY_FRAMES = 600;  // the first wait before trying below a floor again; doubles
    static constexpr float CHANGED = 0.15f;   // a change of a frame's cost that lifts the floor at once
    float _targetMs = 0.0f;
    float _averageMs = 0.0f;
    int _frames = 0;
    float _triedFrom = 0.0f;  // the scale before a step down that is still being judged
    float _msBefore = 0.0f;   // and the time a frame took there
    float _floor = MIN_SCALE;
    float _floorMs = 0.0f;  // what a frame cost at the floor when it was set
    int _sinceFloor = 0;
    int _retryFrames = RETRY_FRAMES;
};

}  // namespace engine
