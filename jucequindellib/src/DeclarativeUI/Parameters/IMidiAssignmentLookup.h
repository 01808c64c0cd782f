#pragma once

namespace Quindel::JuceQuindelLib
{
// What a bound control's MIDI-learn label asks of the MIDI assignments: the
// controller and channel driving a parameter (the MIDI configuration manager).
class IMidiAssignmentLookup
{
public:
    virtual ~IMidiAssignmentLookup() = default;
    // The first controller driving the parameter and its channel; -1 and -1
    // when there is none.
    virtual void FindAssignment(int paramId, int& controller, int& channel) const = 0;
};
} // namespace Quindel::JuceQuindelLib
