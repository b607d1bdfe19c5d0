#pragma once
#include "engine/core/Sequence.h"
#include "engine/core/StructFields.h"

// The camera's dip on landing: one cycle, down by `depth` over the first half of `duration` and
// back up over the second, run as a timed sequence. Its tuning is set in the scene.
class LandingBob {
public:
    static void Reflect(engine::StructBuilder<LandingBob>& s);

    float duration = 0;  // seconds, down and up again
    float depth = 0;     // metres

    float Offset() const { return _offset; }
    engine::Sequence DoBobCycle();

private:
    float _offset = 0;
};
