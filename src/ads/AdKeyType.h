#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/FieldTraits.h"

// How an ADButton makes the preferences key of its unlock.
enum class AdKeyType : int32_t { Guid = 0, ParentName = 1, Input = 2 };

template <>
struct engine::EnumNames<AdKeyType> {
    static constexpr std::pair<const char*, AdKeyType> values[] = {
        {"Guid", AdKeyType::Guid}, {"ParentName", AdKeyType::ParentName}, {"Input", AdKeyType::Input}};
};
