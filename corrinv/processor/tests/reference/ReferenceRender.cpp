#include "ReferenceRender.h"

#include "../BusiestSettings.h"
#include "../ProcessorRig.h"

#include <thread>

namespace Quindel::Processor::Test
{
namespace
{
// Play-mode changes end the parts' notes; the pattern starts after they settle.
constexpr uint32_t kSettleFrames = 32 * 16;

ProcessorEvent Note(uint8_t status, uint8_t key, uint8_t velocity, int32_t frame)
{
    return ProcessorEvent{static_cast<uint32_t>(status | key << 8 | velocity << 16), frame, 0};
}

std::vector<float> RenderPattern()
{
    auto processor = MakeProcessor();
    SetBusiest(*processor);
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
