#include "ReferenceRender.h"

#include "../ProcessorRig.h"

#include <thread>

namespace Quindel::Processor::Test
{
namespace
{
constexpr uint32_t kMultiMode = 971;
constexpr float kLayered = 0.5f;
constexpr uint32_t kPolyphony = 1010;
constexpr uint32_t kLineEffectTypes[] = {249, 344, 610, 705};
constexpr uint32_t kMasterEffectTypes[] = {980, 995};
constexpr float kChorus = 0.2f;
constexpr float kEqualiser = 0.6f;
constexpr float kDelay = 0.5f;
constexpr float kReverb = 0.75f;
// Play-mode changes end the parts' notes; the pattern starts after they settle.
constexpr uint32_t kSettleFrames = 32 * 16;

ProcessorEvent Note(uint8_t status, uint8_t key, uint8_t velocity, int32_t frame)
{
    return ProcessorEvent{static_cast<uint32_t>(status | key << 8 | velocity << 16), frame, 0};
}

std::vector<float> RenderPattern()
{
    auto processor = MakeProcessor();
    processor->SetParameter(kMultiMode, kLayered);
    processor->SetParameter(kPolyphony, 1.0f);
    const float lineTypes[] = {kChorus, kEqualiser, kChorus, kEqualiser};
    for (int slot = 0; slot < 4; ++slot)
        processor->SetParameter(kLineEffectTypes[slot], lineTypes[slot]);
    processor->SetParameter(kMasterEffectTypes[0], kDelay);
    processor->SetParameter(kMasterEffectTypes[1], kReverb);
    Render(*processor, kSettleFrames, 32, {});

    // Sixteen keys on both parts (32 voices), struck one by one; every other one released
    // half-way, and two struck again later.
    std::vector<ProcessorEvent> events;
    for (int k = 0; k < 16; ++k)
        events.push_back(Note(0x90, static_cast<uint8_t>(36 + 3 * k), static_cast<uint8_t>(60 + 4 * k), 97 * k));
    for (int k = 0; k < 16; k += 2)
        events.push_back(Note(0x80, static_cast<uint8_t>(36 + 3 * k), 0, 12000 + 61 * k));
    events.push_back(Note(0x90, 36, 110, 18000));
    events.push_back(Note(0x90, 42, 90, 18500));
    return Render(*processor, kReferenceFrames, 32, events);
}
} // namespace

std::vector<float> RenderReferencePattern()
{
    // The noise sources' generator runs per thread from a fixed start: a fresh thread
    // renders the same pattern whatever ran before.
    std::vector<float> rendered;
    std::thread([&rendered] { rendered = RenderPattern(); }).join();
    return rendered;
}
} // namespace Quindel::Processor::Test
