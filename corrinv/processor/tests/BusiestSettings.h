#pragma once

#include "processor/CorrinVProcessor.h"

#include <cstdint>

namespace Quindel::Processor::Test
{
// The parameters choosing each line slot's and each master slot's effect.
constexpr uint32_t kLineEffectTypes[] = {249, 344, 610, 705};
constexpr uint32_t kMasterEffectTypes[] = {980, 995};

// Chorus and equaliser in the four line slots, delay and reverb in the two master slots.
inline void SetEveryEffectSlot(CorrinVProcessor& processor)
{
    constexpr float kChorus = 0.2f;
    constexpr float kEqualiser = 0.6f;
    constexpr float kDelay = 0.5f;
    constexpr float kReverb = 0.75f;
    const float lineTypes[] = {kChorus, kEqualiser, kChorus, kEqualiser};
    for (int slot = 0; slot < 4; ++slot)
        processor.SetParameter(kLineEffectTypes[slot], lineTypes[slot]);
    processor.SetParameter(kMasterEffectTypes[0], kDelay);
    processor.SetParameter(kMasterEffectTypes[1], kReverb);
}

// The instrument at its busiest: both parts layered (each key plays on both), all 32 voices
// allowed, every effect slot busy. The play-mode change ends the parts' notes: notes come a
// few blocks later.
inline void SetBusiest(CorrinVProcessor& processor)
{
    constexpr uint32_t kMultiMode = 971;
    constexpr float kLayered = 0.5f;
    constexpr uint32_t kPolyphony = 1010;
    processor.SetParameter(kMultiMode, kLayered);
    processor.SetParameter(kPolyphony, 1.0f);
    SetEveryEffectSlot(processor);
}
} // namespace Quindel::Processor::Test
