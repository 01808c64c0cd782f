#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

namespace Quindel::Processor
{

class ParameterMapping;

// How much one modulation source reaches the oscillators: connection A feeds VCO 1 and B
// VCO 2; the target mode (set by the part's target switch) says which of them carry the
// amount: 0 = B only, 1 = A and B, 2 = A only.
class ParameterMapperOscModAmount : public ParameterMapper
{
public:
    ParameterMapperOscModAmount(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                                int programA, const ConnectionRoute& connectionA, int programB,
                                const ConnectionRoute& connectionB, int targetMode);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

    void SetTargetMode(int mode) { mTargetMode = mode; }
    int TargetMode() const { return mTargetMode; }

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgramA;
    ConnectionRoute mConnectionA;
    int mProgramB;
    ConnectionRoute mConnectionB;
    float mRemembered = 0.0f;
    int mTargetMode;
};

// The target of both oscillator modulations of a part (LFO and envelope amounts).
class ParameterMapperOscMod3Switch : public ParameterMapper
{
public:
    // The model is part of the row's data; the switch edits it only through its two amounts.
    ParameterMapperOscMod3Switch(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                                 corrinv::CorrinKernelProgram* model, int programNumber,
                                 ParameterMapperOscModAmount* lfoAmount, ParameterMapperOscModAmount* envelopeAmount);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    ParameterMapping* mOwner;
    int mProgram;
    ParameterMapperOscModAmount* mLfoAmount;
    ParameterMapperOscModAmount* mEnvelopeAmount;
};

} // namespace Quindel::Processor
