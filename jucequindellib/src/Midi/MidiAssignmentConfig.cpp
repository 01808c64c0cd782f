/*
 * Keeps a sparse table of controller assignments, in which a missing entry reads as all zero.
 * Queries go through Entry and changes through Edit; both turn controller and channel into one
 * index with the same check, so an out-of-range pair reads as unassigned or changes nothing when
 * the check does not throw. Edit also keeps the rule that an all-zero entry is not held.
 */
#include "Midi/MidiAssignmentConfig.h"

#include "Ground/Utf8Cut.h"
#include "Midi/MidiAssignmentIndex.h"
#include "Preferences/MidiValueConversions.h"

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
    // The mask keeps a stored end within 0..255, so the cast to an unsigned byte in GetMin and
    // GetMax loses nothing.
    return NormalizedToMidiValue(normalized) & 0xFF;
}

// Entry returns a reference, so its answer for an absent entry needs an object that outlives the
// call.
const MidiAssignment kUnassignedEntry{};

bool IsAllZero(const MidiAssignment& entry)
{
    // A field added to MidiAssignment must be tested here too, or Edit would drop entries in which
    // only that field is set.
    return !entry.mAssigned && entry.mParamId == 0 && entry.mRelative == 0 && entry.mMin == 0 && entry.mMax == 0 &&
           entry.mTakeover == kTakeoverNone;
}
} // namespace

std::optional<int> MidiAssignmentConfig::MidiAssignmentIndex(int controller, int channel)
{
    return CheckMidiAssignmentIndex(controller, channel, kConfigIndexAssertions, __LINE__);
}

std::string MidiAssignmentConfig::GetName() const
{
    return mName;
}

void MidiAssignmentConfig::SetName(const std::string& name)
{
    // The name ends at its first NUL, as a C string would.
    mName = Ground::CutAtCharacter(name.substr(0, name.find('\0')), kMaxNameLength);
}

bool MidiAssignmentConfig::HasName(const std::string& name) const
{
    return mName == name;
}

bool MidiAssignmentConfig::IsAssigned(int controller, int channel) const
{
    return Entry(controller, channel).mAssigned;
}

int MidiAssignmentConfig::GetParamId(int controller, int channel) const
{
    const MidiAssignment& entry = Entry(controller, channel);
    // An unassigned entry can still hold its former parameter, hence the test of the flag.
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
    Edit(controller, channel,
         [paramId](MidiAssignment& entry)
         {
             entry.mAssigned = true;
             entry.mParamId = paramId;
             entry.mRelative = 0;
             entry.mMin = 0;
             entry.mMax = kFullRangeMax;
         });
}

void MidiAssignmentConfig::Unassign(int controller, int channel)
{
    // The range stays, so an entry to which Assign gave the maximum 127 is not all zero and
    // remains held.
    Edit(controller, channel, [](MidiAssignment& entry) { entry.mAssigned = false; });
}

void MidiAssignmentConfig::SetRelative(int controller, int channel, bool relative)
{
    Edit(controller, channel, [relative](MidiAssignment& entry) { entry.mRelative = relative ? 1 : 0; });
}

void MidiAssignmentConfig::SetTakeover(int controller, int channel, int takeover)
{
    Edit(controller, channel, [takeover](MidiAssignment& entry) { entry.mTakeover = takeover; });
}

void MidiAssignmentConfig::SetMinMax(int controller, int channel, float min, float max)
{
    Edit(controller, channel,
         [min, max](MidiAssignment& entry)
         {
             entry.mMin = ToStoredMidiValue(min);
             entry.mMax = ToStoredMidiValue(max);
         });
}

void MidiAssignmentConfig::ForEachAssigned(const AssignedVisitor& visit) const
{
    // The map is sorted by index, which gives the channel order; index 262 is controller 262 % 130
    // = 2 of channel 262 / 130 = 2. The visitor must not make a change that erases the entry being
    // visited, as the loop still stands on it.
    for (const auto& [index, entry] : mEntries)
        if (entry.mAssigned)
            visit(index % kNbControllersPerChannel, index / kNbControllersPerChannel, entry);
}

const MidiAssignment& MidiAssignmentConfig::Entry(int controller, int channel) const
{
    const std::optional<int> index = MidiAssignmentIndex(controller, channel);
    if (!index)
        return kUnassignedEntry;
    const auto found = mEntries.find(*index);
    return found != mEntries.end() ? found->second : kUnassignedEntry;
}

void MidiAssignmentConfig::Edit(int controller, int channel, const std::function<void(MidiAssignment&)>& change)
{
    const std::optional<int> index = MidiAssignmentIndex(controller, channel);
    if (!index)
        return;
    // Creates a zero entry when there is none; a change that leaves it zero, such as SetRelative
    // with false, has it erased again below.
    const auto entry = mEntries.try_emplace(*index).first;
    change(entry->second);
    if (IsAllZero(entry->second))
        mEntries.erase(entry);
}
} // namespace Quindel::JuceQuindelLib
