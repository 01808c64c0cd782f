/*
 * Pairs the codes -1 to 2 with four texts by position, so 16' stores -1 and 2' stores 2.
 */
#include "mapping/Vco1Range.h"

namespace Quindel::Processor
{

Vco1Range::Vco1Range(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                     int programNumber)
    : DiscreteTextMapper(id, name, model, programNumber, 2, 7, {-1, 0, 1, 2}, {"16'", "8'", "4'", "2'"})
{
}

} // namespace Quindel::Processor
