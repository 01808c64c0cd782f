#pragma once

#include "DeclarativeUI/Parameters/IMidiAssignmentLookup.h"
#include "Midi/MidiAssignmentConfig.h"
#include "Midi/MidiConfigList.h"
#include "Midi/MidiTakeover.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Keeps the named MIDI assignment configurations in two lists (the user's,
// and a base list that fills in controllers the user's current configuration
// leaves unassigned), knows which one of each is current, edits the current
// user configuration and keeps each controller's pick-up state.
// A configuration in a list is the first one of its name, in order of first
// storage. Every edit works on a full copy of the current configuration and
// stores it back under the copy's own name, so nothing is left half-edited;
// with no current configuration the first edit creates the one named "".
// Used on the message thread only.
class MidiConfigManager : public IMidiAssignmentLookup
{
public:
    using ConfigList = MidiConfigList;
    using ParamIdFromName = std::function<int(const std::string&)>;

    MidiConfigManager() = default;
    ~MidiConfigManager() override = default;

    // Removes the user configuration of that name. When it was current, the
    // one that followed becomes current, or the new last one when it was last
    // (then the pick-up states start again); an emptied list leaves no name.
    virtual void DeleteConfig(const std::string& name);
    // Replaces the configuration of that name in place (its stored name
    // included), or appends a copy.
    virtual void StoreConfig(const std::string& name, const MidiAssignmentConfig& config, ConfigList& list);
    virtual void StoreConfig(const std::string& name, const MidiAssignmentConfig& config);
    virtual bool HasConfig(const std::string& name, const ConfigList& list) const;
    virtual bool HasConfig(const std::string& name) const;
    // The configuration of that name, or the empty fallback configuration.
    virtual const MidiAssignmentConfig& GetConfig(const std::string& name, const ConfigList& list) const;
    virtual const MidiAssignmentConfig& GetConfig(const std::string& name) const;
    virtual std::vector<std::string> GetConfigNames() const;
    virtual int GetMidiConfigNb() const;
    virtual const MidiAssignmentConfig& GetCurrentConfig() const;
    virtual const std::string& GetCurrentConfigName() const;
    // A known name becomes current, an unknown one leaves none; a change of
    // name resets every pick-up state.
    virtual void SetCurrentConfig(const std::string& name);
    // Writes the user configurations of that name (all of them when the name
    // is empty) with the current name as the one to select (MidiConfigFile).
    virtual bool SaveMIDIConfigs(const std::string& path, const std::string& configName);
    // Stores the file's configurations in the base or the user list and
    // selects the file's choice there; false when anything in the file was
    // wrong, with what was read before the fault kept.
    virtual bool LoadMIDIConfigs(const std::string& path, bool toBaseList, ParamIdFromName paramIdFromName);
    virtual bool LoadMIDIConfigs(const std::string& path);
    virtual const std::string& GetCurrentBaseConfigName() const;
    virtual void SetCurrentBaseConfig(const std::string& name);
    virtual bool LoadBaseConfigs(const std::string& path, ParamIdFromName paramIdFromName);
    virtual const MidiAssignmentConfig& GetCurrentBaseConfig() const;
    virtual bool HasBaseConfig(const std::string& name) const;
    // The index of the first configuration of that name, -1 when there is none.
    virtual int FindConfig(const std::string& name, const ConfigList& list) const;

    // Assigns the controller of the channel to the parameter (over the full
    // range, absolute, takeover mode kept), or with controller -1 removes the
    // parameter's first assignment. True when the current configuration
    // changed. A controller outside -1..129 is refused through the logger's
    // asserting check.
    bool SetMIDICCAssigned(int paramId, int controller, int channel);
    // The first controller of the current configuration driving the parameter,
    // channel by channel (an unassigned entry counts as parameter -1); -1 and
    // -1 when there is none.
    void FindAssignment(int paramId, int& controller, int& channel) const override;
    // What the controller drives in the current configuration; with useBase,
    // an unassigned controller answers from the current base configuration.
    void GetAssignmentInfo(int controller, int channel, int& paramId, float& min, float& max, bool& relative,
                           int& takeover, bool useBase) const;
    void SetRelative(bool relative, int controller, int channel);
    // Applies one controller value (normalised) under the takeover mode to the
    // parameter's value, which value holds on entry and receives; true when
    // value was written. The mode "none" writes nothing and answers true, so
    // that the caller applies the controller value itself.
    bool ApplyTakeover(int controller, int channel, int mode, float incoming, float& value);
    void ResetTakeoverState(int controller, int channel);
    void ResetAllTakeoverStates();

    // The manager's own index check of (controller, channel), see
    // MidiAssignmentConfig::MidiAssignmentIndex.
    static std::optional<int> MidiAssignmentIndex(int controller, int channel);

private:
    // Makes the configuration of that name in the list current, or none when
    // the list has no such name; a change of name resets every pick-up state.
    void SelectConfig(const std::string& name, const ConfigList& list, std::string& currentName);
    // Stores the changed copy of the current configuration under its own name.
    void StoreEditedConfig(const MidiAssignmentConfig& edited);

    MidiAssignmentConfig mFallbackConfig;
    std::string mCurrentConfigName;
    ConfigList mConfigs;
    std::string mCurrentBaseConfigName;
    ConfigList mBaseConfigs;
    std::array<TakeoverState, MidiAssignmentConfig::kNbAssignableControllers> mTakeoverStates{};
};
} // namespace Quindel::JuceQuindelLib
