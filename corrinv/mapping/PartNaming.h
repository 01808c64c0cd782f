#pragma once

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// "PROG1_" for program 1, "PROG2_" for program 2 (the upper part); any other program is taken
// as part 1.
juce::String PartPrefix(int programNumber);

// The module instance of the step sequencer in each part's program.
constexpr int kStepSequencerInstance = 24;

// The table index, in the part that programNumber plays, of a part-1 parameter index.
int PartIndex(int partOneIndex, int programNumber);

} // namespace Quindel::Processor
