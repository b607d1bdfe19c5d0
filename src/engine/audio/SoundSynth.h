#pragma once
// Sounds made from a few lines of YAML instead of recordings. A recipe:
//
//   length: 0.4            # seconds (required)
//   gain: 0.8              # of the whole mix (1 unless told)
//   voices:                # summed
//     - wave: saw          # sine, square, saw, triangle, noise (white) or rumble (brown noise)
//       freq: [220, 140]   # Hz, or [start, end] swept exponentially over the voice
//       gain: 0.5
//       start: 0.05        # seconds into the clip; length: how long (to the clip's end by default)
//       envelope: {attack: 0.01, decay: 0.1, sustain: 0.4, release: 0.2}
//       vibrato: {rate: 6, depth: 0.03}   # frequency wobble, a fraction of freq
//       tremolo: {rate: 9, depth: 0.5}    # loudness wobble
//       filter: {type: lowpass, freq: 1200, q: 0.7}   # lowpass, highpass or bandpass; freq may sweep
//       repeat: {count: 3, every: 0.07}   # the voice again, later (rattles, knocks)
//       seed: 4            # noise voices
//
// Everything is deterministic: the same recipe always gives the same samples.
#include <memory>

#include "engine/audio/ClipData.h"
#include "engine/core/Value.h"

namespace engine::SoundSynth {

// Throws DataError naming the recipe's file:line:column for anything it cannot use.
std::shared_ptr<ClipData> Render(const Value& recipe, const std::string& name);

}  // namespace engine::SoundSynth
