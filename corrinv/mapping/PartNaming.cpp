/*
 * Turns program numbers 1 and 2 into parts 0 and 1 in one place, so a parameter's prefix and its
 * index agree.
 */
#include "mapping/PartNaming.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
int PartOf(int programNumber)
{
    return programNumber == 2 ? 1 : 0;
}
} // namespace

juce::String PartPrefix(int programNumber)
{
    return PartOf(programNumber) == 1 ? "PROG2_" : "PROG1_";
}

int PartIndex(int partOneIndex, int programNumber)
{
    return PartParameterIndex(partOneIndex, PartOf(programNumber));
}

} // namespace Quindel::Processor
