#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// Keyboard follow of an envelope's times: connects the keyboard-follow key output to three
// of the envelope's time inputs, or disconnects them.
class KeyFollow2EnvMapper : public ParameterMapper
{
public:
    // The owner is part of the row's data; the mapper needs nothing of it.
    KeyFollow2EnvMapper(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                        corrinv::CorrinKernelProgram* model, int programNumber, int envelope);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
    int mEnvelope;
};

} // namespace Quindel::Processor
