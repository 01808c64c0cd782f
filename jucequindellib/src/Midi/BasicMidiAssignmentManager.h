#pragma once

#include "Midi/IMidiAssignmentManager.h"
#include "core/CSingleton.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The process-wide manager used when no host supplies its own: no
// pseudo-controllers, no learn or notification parameter, no display names,
// and the library's own table layout.
class BasicMidiAssignmentManager : public IMidiAssignmentManager, public CSingleton<BasicMidiAssignmentManager>
{
public:
    bool IsAftertouch(int controller) const override;
    bool IsPitchBend(int controller) const override;
    bool CheckConfigDimensions(int nbChannels, int nbControllersPerChannel) const override;
    bool ReservedBoolQuery() const override;
    int GetLearnModeParamId() const override;
    int GetAssignmentNotifyParamId() const override;
    std::string GetParamDisplayName(int paramId) const override;

private:
    friend class CSingleton<BasicMidiAssignmentManager>;
    BasicMidiAssignmentManager() = default;
};
} // namespace Quindel::JuceQuindelLib
