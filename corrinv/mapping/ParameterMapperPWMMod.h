#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// The modules and ports the pulse-width modulation connects.
struct PulseWidthPorts
{
    int lfoInstance = 29;
    int lfoOutput = 0;
    int envelopeInstance = 7;
    int envelopeOutput = 0;
    int sourceSubIndex = 0;
    int vco1Instance = 2;
    int vco1Input = 2;
    int vco2Instance = 3;
    int vco2Input = 2;
    int envelopeAmount2 = 0;
    int lfoAmount2 = 1;
};

// One part's pulse-width modulation: a mode (envelope, manual, LFO) and an amount, realised as a
// connection from envelope 1 or the LFO fader into each pulse oscillator's pulse-width input, or
// as the oscillator's own pulse width in manual mode. VCO 2 always takes part; VCO 1 only while
// its wave is the rectangle.
class ParameterMapperPWMMod : public ParameterMapper
{
public:
    static constexpr int kNoMode = -1;
    static constexpr int kEnvelopeMode = 0;
    static constexpr int kManualMode = 1;
    static constexpr int kLfoMode = 2;

    ParameterMapperPWMMod(corrinv::CorrinKernelProgram* model, ParameterMapping* owner, int programNumber,
                          const PulseWidthPorts& ports = PulseWidthPorts());

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    struct Oscillator
    {
        int instance;
        int input;
    };

    bool HasEnvelope(const Oscillator& osc) const;
    bool HasLfo(const Oscillator& osc) const;
    void ApplyMode(const Oscillator& osc, int16_t amountWord);
    void ApplyAmount(const Oscillator& osc, float value, int index);
    // Removes both modulations from an oscillator and zeroes its pulse width.
    void Clean(const Oscillator& osc);
    void SetPulseWidth(const Oscillator& osc, float value, int extra);

    corrinv::CorrinKernelProgram* mModel;
    ParameterMapping* mOwner;
    int mProgramNumber;
    PulseWidthPorts mPorts;
    int mAmountIndex;
    int mModeIndex;
    int mWaveIndex;
    float mAmount = 0.0f;
    int mMode = kNoMode;
};

} // namespace Quindel::Processor
