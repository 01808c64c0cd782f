/*
 * Gives a discrete mapper its own stored values and step texts; the number of values sets the step
 * count.
 */
#include "mapping/DiscreteTextMapper.h"

#include "mapping/StepTexts.h"

namespace Quindel::Processor
{

DiscreteTextMapper::DiscreteTextMapper(const juce::String& id, const juce::String& name,
                                       corrinv::CorrinKernelProgram* model, int programNumber, int instance,
                                       int parameter, std::initializer_list<int> values,
                                       std::initializer_list<const char*> texts)
    : ParameterMapperDiscrete(id, name, model, programNumber, instance, parameter, static_cast<int>(values.size())),
      mTexts(texts)
{
    SetStoredValues(values);
}

void DiscreteTextMapper::WriteValueText(ValueText& out, int, float value)
{
    // The list holds pointers, not copies, so the texts given to the constructor must outlive the
    // mapper, as string literals do.
    StepText(out, value, mTexts.data(), mTexts.size());
}

} // namespace Quindel::Processor
