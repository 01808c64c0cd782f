#include "Midi/MidiAssignmentConfig.h"

#include "Midi/MidiAssignmentIndex.h"
#include "Preferences/MidiValueConversions.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr MidiIndexAssertions kConfigIndexAssertions{"inMidiCC < kNbControllersPerChannel", "channel < kNbChannels",
                                                     "result>=0 && result<kNbAssignableControllers",
                                                     "jucequindellib/src/midi/MidiAssignmentConfig"};

constexpr std::int32_t kFullRangeMax = 127;

// Stored range ends keep the low 8 bits of the 7-bit conversion.
std::int32_t ToStoredMidiValue(float normalized)
{
    return NormalizedToMidiValue(normalized) & 0xFF;
}

const MidiAssignment kUnassignedEntry{};
} // namespace

std::optional<int> MidiAssignmentConfig::MidiAssignmentIndex(int controller, int channel)
{
    return CheckMidiAssignmentIndex(controller, channel, kConfigIndexAssertions, __LINE__);
}

std::string MidiAssignmentConfig::GetName() const
{
    return std::string(mName.data());
}

void MidiAssignmentConfig::SetName(const std::string& name)
{
    mName.fill('\0');
    std::copy_n(name.begin(), std::min(name.size(), kMaxNameLength), mName.begin());
}

bool MidiAssignmentConfig::HasName(const std::string& name) const
{
    return GetName() == name;
}

bool MidiAssignmentConfig::IsAssigned(int controller, int channel) const
{
    return Entry(controller, channel).mAssigned;
}

int MidiAssignmentConfig::GetParamId(int controller, int channel) const
{
    const MidiAssignment& entry = Entry(controller, channel);
    return entry.mAssigned ? entry.mParamId : -1;
}

bool MidiAssignmentConfig::IsRelative(int controller, int channel) const
{
    return Entry(controller, channel).mRelative == 1;
}

float MidiAssignmentConfig::GetMin(int controller, int channel) const
{
    return MidiValueToNormalized(static_cast<std::uint8_t>(Entry(controller, channel).mMin));
}

float MidiAssignmentConfig::GetMax(int controller, int channel) const
{
    return MidiValueToNormalized(static_cast<std::uint8_t>(Entry(controller, channel).mMax));
}

int MidiAssignmentConfig::GetTakeover(int controller, int channel) const
{
    return Entry(controller, channel).mTakeover;
}

void MidiAssignmentConfig::Assign(int controller, int channel, int paramId)
{
    if (MidiAssignment* entry = MutableEntry(controller, channel))
    {
        entry->mAssigned = true;
        entry->mParamId = paramId;
        entry->mRelative = 0;
        entry->mMin = 0;
        entry->mMax = kFullRangeMax;
    }
}

void MidiAssignmentConfig::Unassign(int controller, int channel)
{
    if (MidiAssignment* entry = MutableEntry(controller, channel))
        entry->mAssigned = false;
}

void MidiAssignmentConfig::SetRelative(int controller, int channel, bool relative)
{
    if (MidiAssignment* entry = MutableEntry(controller, channel))
        entry->mRelative = relative ? 1 : 0;
}

void MidiAssignmentConfig::SetTakeover(int controller, int channel, int takeover)
{
    if (MidiAssignment* entry = MutableEntry(controller, channel))
        entry->mTakeover = takeover;
}

void MidiAssignmentConfig::SetMinMax(int controller, int channel, float min, float max)
{
    if (MidiAssignment* entry = MutableEntry(controller, channel))
    {
        entry->mMin = ToStoredMidiValue(min);
        entry->mMax = ToStoredMidiValue(max);
    }
}

const MidiAssignment& MidiAssignmentConfig::Entry(int controller, int channel) const
{
    const std::optional<int> index = MidiAssignmentIndex(controller, channel);
    return index ? mEntries[*index] : kUnassignedEntry;
}

MidiAssignment* MidiAssignmentConfig::MutableEntry(int controller, int channel)
{
    const std::optional<int> index = MidiAssignmentIndex(controller, channel);
    return index ? &mEntries[*index] : nullptr;
}
} // namespace Quindel::JuceQuindelLib
