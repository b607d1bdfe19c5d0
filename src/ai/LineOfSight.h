#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

// The enemy's senses all ask the same: does a ray from `from` toward `to`, at most `reach` long
// and on the layers of `mask`, hit first a collider whose object is tagged `tag`?
bool FirstHitIsTagged(const engine::Vec3& from, const engine::Vec3& to, float reach, uint32_t mask,
                      std::string_view tag);
