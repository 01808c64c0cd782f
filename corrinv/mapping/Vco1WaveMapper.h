#pragma once

#include "mapping/DiscreteTextMapper.h"

namespace Quindel::Processor
{

class ParameterMapping;

// VCO 1's wave shape. Rectangle and square store the same code and differ only in what the
// pulse-width modulation does, so those two steps re-apply the pulse-width mode and amount.
class Vco1WaveMapper : public DiscreteTextMapper
{
public:
    Vco1WaveMapper(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                   corrinv::CorrinKernelProgram* model, int programNumber);

    int SetValue(int index, float value) override;
    // Only triangle and saw can be told from the model; the pulse steps leave it to the cache.
    float GetValue(int index) override;

private:
    ParameterMapping* mOwner;
};

} // namespace Quindel::Processor
