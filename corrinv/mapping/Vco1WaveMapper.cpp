/*
 * Stores the wave code through the discrete mapper and then refreshes the pulse-width parameters
 * when a pulse wave is chosen. Rectangle and square both store code 1, so reading the model back
 * cannot tell them apart.
 */
#include "mapping/Vco1WaveMapper.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/PartNaming.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kTriangleCode = 3;
constexpr int kSawCode = 0;
constexpr int kRectangleStep = 2;
constexpr int kPulseWidthAmountIndex = 8;
constexpr int kPulseWidthModeIndex = 217;
} // namespace

Vco1WaveMapper::Vco1WaveMapper(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                               corrinv::CorrinKernelProgram* model, int programNumber)
    : DiscreteTextMapper(id, name, model, programNumber, 2, 12, {kTriangleCode, kSawCode, 1, 1},
                         {"Triangle", "Saw", "Rectangle", "Square"}),
      mOwner(owner)
{
}

int Vco1WaveMapper::SetValue(int index, float value)
{
    ParameterMapperDiscrete::SetValue(index, value);
    // Steps 2 and 3 are the pulse waves; triangle and saw need no pulse-width update.
    if (StepOf(value) >= kRectangleStep)
    {
        // The pulse-width mapper reads the wave from the cache: it must hold the new one first.
        mOwner->NotifyValue(index, value);
        mOwner->ReapplyValue(PartIndex(kPulseWidthModeIndex, mProgramNumber));
        mOwner->ReapplyValue(PartIndex(kPulseWidthAmountIndex, mProgramNumber));
    }
    return 0;
}

float Vco1WaveMapper::GetValue(int)
{
    switch (mModel->GetModuleParameter(mProgramNumber, mInstance, mParameter))
    {
    // Saw is step 1 of four, which is 1 / (4 - 1) as a normalised value. Code 1 falls to the
    // default because it could mean either 2/3 or 1.
    case kSawCode: return 1.0f / 3.0f;
    case kTriangleCode: return 0.0f;
    default: return kNoValue;
    }
}

} // namespace Quindel::Processor
