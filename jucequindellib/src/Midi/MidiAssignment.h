#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// How a controller picks up a parameter whose value differs from its own.
enum TakeoverMode : std::int32_t
{
    kTakeoverNone = 0,
    kTakeoverHook = 1,
    kTakeoverScale = 2,
    kTakeoverLegacyRelative = 3,
};

// What one controller of one channel drives. Range ends are 7-bit values.
struct MidiAssignment
{
    bool mAssigned = false;
    std::int32_t mParamId = 0;
    // Only the value 1 counts as relative.
    std::int32_t mRelative = 0;
    std::int32_t mMin = 0;
    std::int32_t mMax = 0;
    std::int32_t mTakeover = kTakeoverNone;
};
} // namespace Quindel::JuceQuindelLib
