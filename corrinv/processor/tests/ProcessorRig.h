#pragma once

#include "CallerBlock.h"
#include "processor/CorrinVProcessor.h"

#include <array>
#include <memory>
#include <vector>

namespace Quindel::Processor::Test
{
// Makes oscillator phase seeds reproducible: the counter the oscillators read
// is the one the kernel took at the start of the block, so every seed is 0.
void UseBlockStartClock(CorrinVProcessor& processor);

// An initialised processor of the instrument with the block-start clock.
std::unique_ptr<CorrinVProcessor> MakeProcessor();

// Renders frames in caller blocks of the given size; events are given by
// absolute frame and handed over in the block that holds that frame.
std::vector<float> Render(CorrinVProcessor& processor, uint32_t totalFrames, uint32_t blockFrames,
                          const std::vector<ProcessorEvent>& events);
} // namespace Quindel::Processor::Test
