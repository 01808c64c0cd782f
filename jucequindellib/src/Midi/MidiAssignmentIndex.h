#pragma once

#include <optional>

namespace Quindel::JuceQuindelLib
{
// The expression texts an index check logs, and from where.
struct MidiIndexAssertions
{
    const char* mController;
    const char* mChannel;
    const char* mIndex;
    const char* mFile;
};

// controller + channel × 130 after the controller, the channel and the index
// are each checked, in that order, through the logger's asserting check (category
// "internal"), which throws std::logic_error under the usual thresholds.
// Negative controllers and channels are refused too, so a bad pair never lands
// on another channel's entry. Nothing when a check failed without throwing.
std::optional<int> CheckMidiAssignmentIndex(int controller, int channel, const MidiIndexAssertions& assertions,
                                            int line);
} // namespace Quindel::JuceQuindelLib
