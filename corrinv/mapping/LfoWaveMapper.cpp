#include "mapping/LfoWaveMapper.h"

#include "mapping/StepTexts.h"

namespace Quindel::Processor {

namespace {
constexpr int kLfoInstance = 23;
constexpr int kWaveParameter = 16;
} // namespace

LfoWaveMapper::LfoWaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                             int programNumber)
    : ParameterMapperDiscrete(id, name, model, programNumber, kLfoInstance, kWaveParameter, 4)
{
    SetStoredValues({2, 0, 1, 5});
}

juce::String& LfoWaveMapper::GetValueText(juce::String& out, int, float value)
{
    return StepText(out, value, {"Sine", "Saw", "Square", "Noise"});
}

} // namespace Quindel::Processor
