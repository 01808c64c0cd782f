#pragma once

#include "Midi/MidiConfigManager.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The MIDI assignment manager that the user-interface builder, the widgets and
// the MIDI dialogs receive: the configurations, plus what only the host that
// receives MIDI knows.
class IMidiAssignmentManager : public MidiConfigManager
{
public:
    // Asked for the pseudo-controllers above 127 only.
    virtual bool IsAftertouch(int controller) const = 0;
    virtual bool IsPitchBend(int controller) const = 0;
    // Whether the host uses the same table layout; the user-interface builder
    // refuses to build without it.
    virtual bool CheckConfigDimensions(int nbChannels, int nbControllersPerChannel) const = 0;
    // Kept for hosts; nothing here asks it.
    virtual bool ReservedBoolQuery() const = 0;
    // The parameter that switches MIDI learn on and off; -1 when there is none.
    virtual int GetLearnModeParamId() const = 0;
    // The parameter whose value names the parameter whose assignment changed
    // (-1 for any); -1 when there is none.
    virtual int GetAssignmentNotifyParamId() const = 0;
    // The title the assignment dialog shows for a parameter.
    virtual std::string GetParamDisplayName(int paramId) const = 0;
};
} // namespace Quindel::JuceQuindelLib
