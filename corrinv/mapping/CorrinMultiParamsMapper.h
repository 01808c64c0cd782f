#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// The whole-instrument settings that are no module parameter of one program: volume,
// balance, master tune and detune, the parts' hold switches and the hold pedal, play
// priority, unison voices, pitch wheel, polyphony, the reference tone and the processor's
// special indices. One object serves all of their indices.
class CorrinMultiParamsMapper : public ParameterMapper
{
public:
    CorrinMultiParamsMapper(corrinv::CorrinKernelProgram* model, ParameterMapping* owner);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    void SetPartHold(int partIndex, int partnerIndex, float value);

    corrinv::CorrinKernelProgram* mModel;
    ParameterMapping* mOwner;
};

} // namespace Quindel::Processor
