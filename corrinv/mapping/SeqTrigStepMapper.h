#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// One part's 32 step-trigger switches and their trigger mode. A step's flag in the sequencer is
// set only while the trigger mode is on, so the switches live in the owner's cache otherwise.
class SeqTrigStepMapper : public ParameterMapper
{
public:
    SeqTrigStepMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model, int programNumber);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;

private:
    // The step 1..32 an index names, or 0.
    int StepOf(int index) const;
    bool TriggerModeOn() const;

    ParameterMapping* mOwner;
    corrinv::CorrinKernelProgram* mModel;
    int mProgramNumber;
};

} // namespace Quindel::Processor
