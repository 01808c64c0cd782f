/*
 * Turns a controller and channel into a table index, reporting each range fault through the
 * logger.
 */
#include "Midi/MidiAssignmentIndex.h"

#include "Log/CLog.h"
#include "Midi/MidiAssignmentConfig.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCategory = "internal";

// An unsigned compare, so that negative values count as out of range.
bool IsBelow(long long value, int count)
{
    // -1 converts to the largest unsigned value and so fails against any count that is not
    // negative.
    return static_cast<unsigned long long>(value) < static_cast<unsigned long long>(count);
}
} // namespace

std::optional<int> CheckMidiAssignmentIndex(int controller, int channel, const MidiIndexAssertions& assertions,
                                            int line)
{
    CLog* log = CSingleton<CLog>::GetInstance();
    // Checked apart from the index, because controller -1 of channel 1 would give 129, a valid
    // index of channel 0.
    const bool controllerInRange = IsBelow(controller, MidiAssignmentConfig::kNbControllersPerChannel);
    log->AssertOrThrow(controllerInRange, assertions.mController, line, assertions.mFile, kCategory, "out of range CC");
    const bool channelInRange = IsBelow(channel, MidiAssignmentConfig::kNbChannels);
    log->AssertOrThrow(channelInRange, assertions.mChannel, line, assertions.mFile, kCategory, "out of range channel");
    // Computed in long long, since a huge channel gets this far when its check only reports and
    // would overflow an int.
    const long long index =
        controller + static_cast<long long>(channel) * MidiAssignmentConfig::kNbControllersPerChannel;
    const bool indexInRange = IsBelow(index, MidiAssignmentConfig::kNbAssignableControllers);
    log->AssertOrThrow(indexInRange, assertions.mIndex, line, assertions.mFile, kCategory,
                       "out of range controller index");
    // Reached with a failed check only when AssertOrThrow returned instead of throwing.
    if (!controllerInRange || !channelInRange || !indexInRange)
        return std::nullopt;
    return static_cast<int>(index);
}
} // namespace Quindel::JuceQuindelLib
