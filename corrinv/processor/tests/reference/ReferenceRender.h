#pragma once

#include <vector>

namespace Quindel::Processor::Test
{
// The instrument at its busiest: both parts layered, 32 voices, chorus and equaliser in the
// line slots, delay and reverb in the master slots, playing a fixed pattern of notes.
// Answers the interleaved stereo output of kReferenceFrames frames.
std::vector<float> RenderReferencePattern();

constexpr int kReferenceFrames = 24576;
} // namespace Quindel::Processor::Test
