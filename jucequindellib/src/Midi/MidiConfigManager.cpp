/*
 * Stores, selects and edits named MIDI configurations and applies controller values to parameters
 * under a takeover mode. The current configuration of each list is kept as a name and looked up
 * again at each use, so a name that matches nothing yields the empty fallback instead of a stale
 * object. An edit copies the current configuration, changes the copy and stores it back under its
 * own name. The pick-up states sit beside the lists, one per controller and channel; both lists
 * share them, and selecting another name in either list resets them all.
 */
#include "Midi/MidiConfigManager.h"

#include "Log/CLog.h"
#include "Midi/MidiAssignmentIndex.h"
#include "Midi/MidiConfigFile.h"
#include "Midi/MidiLog.h"
#include "core/CSingleton.h"

#include <utility>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr MidiIndexAssertions kManagerIndexAssertions{
    "inMidiCC < MidiAssignmentConfig::kNbControllersPerChannel", "channel < MidiAssignmentConfig::kNbChannels",
    "result >= 0 && result<MidiAssignmentConfig::kNbAssignableControllers",
    "jucequindellib/src/Midi/IMidiAssignmentManager"};

// Tested before the range check in SetMIDICCAssigned, which would otherwise refuse it.
constexpr int kUnassign = -1;

// FindConfig may be overridden: an index it gives outside the list counts as
// not found, so it never addresses the list.
bool IsInList(int index, const MidiConfigManager::ConfigList& list)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}
} // namespace

void MidiConfigManager::DeleteConfig(const std::string& name)
{
    const int index = FindConfig(name, mConfigs);
    if (!IsInList(index, mConfigs))
        return;
    const bool wasCurrent = mCurrentConfigName == name;
    mConfigs.Erase(static_cast<std::size_t>(index));
    if (!wasCurrent)
        return;
    // After the erase, index addresses the configuration that followed: deleting 1 out of 0, 1, 2
    // leaves the old 2 at 1. If the erased one was last, index now equals the count.
    if (index < GetMidiConfigNb())
    {
        mCurrentConfigName = mConfigs[index].GetName();
        return;
    }
    // The last one is gone: its predecessor takes over, so that later edits
    // do not land on a configuration that no longer exists.
    mCurrentConfigName = mConfigs.empty() ? std::string() : mConfigs.back().GetName();
    ResetAllTakeoverStates();
}

void MidiConfigManager::StoreConfig(const std::string& name, const MidiAssignmentConfig& config, ConfigList& list)
{
    // The name only picks the slot; the configuration keeps its own name. Storing one called B
    // under the name A overwrites A's slot, which then carries the name B.
    const int index = FindConfig(name, list);
    if (!IsInList(index, list))
        list.Append(config);
    else
        list.Replace(static_cast<std::size_t>(index), config);
}

void MidiConfigManager::StoreConfig(const std::string& name, const MidiAssignmentConfig& config)
{
    StoreConfig(name, config, mConfigs);
}

bool MidiConfigManager::HasConfig(const std::string& name, const ConfigList& list) const
{
    return IsInList(FindConfig(name, list), list);
}

bool MidiConfigManager::HasConfig(const std::string& name) const
{
    return HasConfig(name, mConfigs);
}

const MidiAssignmentConfig& MidiConfigManager::GetConfig(const std::string& name, const ConfigList& list) const
{
    // The result refers into the list's vector, so a later append or erase can invalidate it. The
    // editing methods therefore take a copy before they store.
    const int index = FindConfig(name, list);
    return IsInList(index, list) ? list[index] : mFallbackConfig;
}

const MidiAssignmentConfig& MidiConfigManager::GetConfig(const std::string& name) const
{
    return GetConfig(name, mConfigs);
}

std::vector<std::string> MidiConfigManager::GetConfigNames() const
{
    std::vector<std::string> names;
    names.reserve(mConfigs.size());
    for (const MidiAssignmentConfig& config : mConfigs)
        names.push_back(config.GetName());
    return names;
}

int MidiConfigManager::GetMidiConfigNb() const
{
    return static_cast<int>(mConfigs.size());
}

const MidiAssignmentConfig& MidiConfigManager::GetCurrentConfig() const
{
    return GetConfig(mCurrentConfigName);
}

const std::string& MidiConfigManager::GetCurrentConfigName() const
{
    return mCurrentConfigName;
}

void MidiConfigManager::SetCurrentConfig(const std::string& name)
{
    SelectConfig(name, mConfigs, mCurrentConfigName);
}

bool MidiConfigManager::SaveMIDIConfigs(const std::string& path, const std::string& configName)
{
    // Pointers into mConfigs avoid copying; they hold because the list does not change before
    // Write returns. A name that matches nothing still reaches Write, with an empty selection.
    std::vector<const MidiAssignmentConfig*> written;
    for (const MidiAssignmentConfig& config : mConfigs)
        if (configName.empty() || config.HasName(configName))
            written.push_back(&config);
    return MidiConfigFile::Write(path, GetCurrentConfigName(), written);
}

bool MidiConfigManager::LoadMIDIConfigs(const std::string& path, bool toBaseList, ParamIdFromName paramIdFromName)
{
    ConfigList& list = toBaseList ? mBaseConfigs : mConfigs;
    // Stored under the name as kept, so that loading a file again replaces
    // what it loaded before.
    const std::optional<std::string> selected = MidiConfigFile::Read(path, paramIdFromName,
                                                                     [this, &list](const MidiAssignmentConfig& config)
                                                                     { StoreConfig(config.GetName(), config, list); });
    // A failed read leaves the current name as it was, although configurations stored before the
    // fault stay in the list.
    if (!selected)
        return false;
    if (toBaseList)
        SetCurrentBaseConfig(*selected);
    else
        SetCurrentConfig(*selected);
    return true;
}

bool MidiConfigManager::LoadMIDIConfigs(const std::string& path)
{
    return LoadMIDIConfigs(path, false, ParamIdFromName());
}

const std::string& MidiConfigManager::GetCurrentBaseConfigName() const
{
    return mCurrentBaseConfigName;
}

void MidiConfigManager::SetCurrentBaseConfig(const std::string& name)
{
    SelectConfig(name, mBaseConfigs, mCurrentBaseConfigName);
}

bool MidiConfigManager::LoadBaseConfigs(const std::string& path, ParamIdFromName paramIdFromName)
{
    return LoadMIDIConfigs(path, true, std::move(paramIdFromName));
}

const MidiAssignmentConfig& MidiConfigManager::GetCurrentBaseConfig() const
{
    return GetConfig(mCurrentBaseConfigName, mBaseConfigs);
}

bool MidiConfigManager::HasBaseConfig(const std::string& name) const
{
    return HasConfig(name, mBaseConfigs);
}

int MidiConfigManager::FindConfig(const std::string& name, const ConfigList& list) const
{
    // Deleting, storing, testing and getting all find their configuration here, so an override
    // changes them together. SaveMIDIConfigs does not: it filters with HasName.
    return list.IndexOf(name);
}

bool MidiConfigManager::SetMIDICCAssigned(int paramId, int controller, int channel)
{
    LogMidi(CLog::kInfo, "MidiConfigManager::SetMIDICCAssigned [CC ", controller, ",Ch", channel, "]");
    if (controller == kUnassign)
    {
        // The channel argument plays no part in a removal; the search supplies both controller and
        // channel. It sets the two to -1 together, so testing one is enough.
        int foundController = -1;
        int foundChannel = -1;
        FindAssignment(paramId, foundController, foundChannel);
        if (foundChannel == -1)
            return false;
        MidiAssignmentConfig edited = GetCurrentConfig();
        edited.Unassign(foundController, foundChannel);
        StoreEditedConfig(edited);
        // Otherwise a later assignment of this controller would start from the pick-up state left
        // by the old parameter.
        ResetTakeoverState(foundController, foundChannel);
        return true;
    }
    // Any controller outside 0..129 is refused here, before a copy is made.
    if (static_cast<unsigned>(controller) >= static_cast<unsigned>(MidiAssignmentConfig::kNbControllersPerChannel))
    {
        // The unsigned comparison catches negative numbers too, since -2 wraps to a value far
        // above the limit. The return below covers a check that comes back without throwing.
        CSingleton<CLog>::GetInstance()->AssertOrThrow(false, "false", __LINE__, GetSourceFileName(__FILE__),
                                                       "internal");
        return false;
    }
    // The controller is known to be in range by now, so this turns away a bad channel before
    // anything is copied.
    if (!MidiAssignmentConfig::MidiAssignmentIndex(controller, channel))
        return false;
    MidiAssignmentConfig edited = GetCurrentConfig();
    edited.Assign(controller, channel, paramId);
    StoreEditedConfig(edited);
    ResetTakeoverState(controller, channel);
    return true;
}

void MidiConfigManager::FindAssignment(int paramId, int& controller, int& channel) const
{
    // The channel is the outer loop, so controller 100 on channel 0 is found before controller 1
    // on channel 1.
    const MidiAssignmentConfig& current = GetCurrentConfig();
    for (int ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        for (int cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
            if (current.GetParamId(cc, ch) == paramId)
            {
                controller = cc;
                channel = ch;
                return;
            }
    controller = -1;
    channel = -1;
}

void MidiConfigManager::GetAssignmentInfo(int controller, int channel, int& paramId, float& min, float& max,
                                          bool& relative, int& takeover, bool useBase) const
{
    // These defaults stand for an invalid index and for an unassigned controller without useBase,
    // so the caller's variables are set on every path.
    paramId = -1;
    min = 0.0f;
    max = 1.0f;
    relative = false;
    takeover = kTakeoverNone;
    if (!MidiAssignmentConfig::MidiAssignmentIndex(controller, channel))
        return;
    const MidiAssignmentConfig& current = GetCurrentConfig();
    paramId = current.GetParamId(controller, channel);
    if (paramId == -1 && !useBase)
        return;
    // One source supplies all the values, so a base parameter is never paired with the user's
    // range. If the base leaves the controller unassigned too, paramId stays -1 and the rest comes
    // from the base entry.
    const MidiAssignmentConfig& source = paramId == -1 ? GetCurrentBaseConfig() : current;
    paramId = source.GetParamId(controller, channel);
    min = source.GetMin(controller, channel);
    max = source.GetMax(controller, channel);
    relative = source.IsRelative(controller, channel);
    takeover = source.GetTakeover(controller, channel);
}

void MidiConfigManager::SetRelative(bool relative, int controller, int channel)
{
    if (!MidiAssignmentConfig::MidiAssignmentIndex(controller, channel))
        return;
    MidiAssignmentConfig edited = GetCurrentConfig();
    edited.SetRelative(controller, channel, relative);
    StoreEditedConfig(edited);
}

bool MidiConfigManager::ApplyTakeover(int controller, int channel, int mode, float incoming, float& value)
{
    // This mode and the legacy one need no stored state, so both are answered before the index
    // check.
    if (mode == kTakeoverNone)
        return true;
    if (mode == kTakeoverLegacyRelative)
    {
        // The parameter's present value is ignored: MIDI value 1 arrives as 1/127, scales to step
        // 1 and gives 65/127, while 127 gives step 127 and 1/127.
        value = LegacyRelativeValue(incoming);
        return true;
    }
    const std::optional<int> index = MidiAssignmentIndex(controller, channel);
    if (!index)
        return false;
    // The state is changed in place, which is how one call sees the previous one. In hook mode
    // with the parameter at 0.5, a first value of 0.2 only gets remembered; a following 0.6 has
    // crossed 0.5, so it is written and the controller stays hooked.
    return ApplyPickUpTakeover(mTakeoverStates[*index], mode, incoming, value);
}

void MidiConfigManager::ResetTakeoverState(int controller, int channel)
{
    if (const std::optional<int> index = MidiAssignmentIndex(controller, channel))
        mTakeoverStates[*index].Reset();
}

void MidiConfigManager::ResetAllTakeoverStates()
{
    // A reset state has a negative last value, so the next controller value has no earlier
    // position to be compared with.
    for (TakeoverState& state : mTakeoverStates)
        state.Reset();
}

std::optional<int> MidiConfigManager::MidiAssignmentIndex(int controller, int channel)
{
    return CheckMidiAssignmentIndex(controller, channel, kManagerIndexAssertions, __LINE__);
}

void MidiConfigManager::SelectConfig(const std::string& name, const ConfigList& list, std::string& currentName)
{
    // Compared before currentName is overwritten. An unknown name is kept as an empty one, so
    // asking for the same unknown name again counts as another change and resets again.
    if (name != currentName)
        ResetAllTakeoverStates();
    currentName = HasConfig(name, list) ? name : std::string();
}

void MidiConfigManager::StoreEditedConfig(const MidiAssignmentConfig& edited)
{
    // Looking up the copy's own name puts it back in the slot it came from, so an edit keeps the
    // list's order.
    StoreConfig(edited.GetName(), edited);
}
} // namespace Quindel::JuceQuindelLib
