/*
 * Answers each of the host's questions with a constant, ignoring the arguments and keeping no
 * state here.
 */
#include "Midi/BasicMidiAssignmentManager.h"

namespace Quindel::JuceQuindelLib
{
bool BasicMidiAssignmentManager::IsAftertouch(int controller) const
{
    return false;
}

bool BasicMidiAssignmentManager::IsPitchBend(int controller) const
{
    return false;
}

bool BasicMidiAssignmentManager::CheckConfigDimensions(int nbChannels, int nbControllersPerChannel) const
{
    // Any dimensions are accepted, so the user-interface builder, which refuses to build on false,
    // is not held back by this manager.
    return true;
}

bool BasicMidiAssignmentManager::ReservedBoolQuery() const
{
    return false;
}

int BasicMidiAssignmentManager::GetLearnModeParamId() const
{
    return -1;
}

int BasicMidiAssignmentManager::GetAssignmentNotifyParamId() const
{
    return -1;
}

std::string BasicMidiAssignmentManager::GetParamDisplayName(int paramId) const
{
    return std::string();
}
} // namespace Quindel::JuceQuindelLib
