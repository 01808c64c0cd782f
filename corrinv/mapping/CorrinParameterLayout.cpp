/*
 * Sorts parameter indices into the two parts, the whole instrument and the rest, and converts
 * between related indices. The ranges join without gaps or overlaps from 0 to 1010, so a changed
 * limit must be matched in its neighbour and in the loops of the header.
 */
#include "mapping/CorrinParameterLayout.h"

namespace Quindel::Processor
{

namespace
{

bool IsPartOneIndex(int index)
{
    return (index >= 0 && index <= 91) || (index >= 211 && index <= 221) || (index >= 249 && index <= 609);
}

bool IsPartTwoIndex(int index)
{
    return (index >= 92 && index <= 183) || (index >= 222 && index <= 232) || (index >= 610 && index <= 970);
}

} // namespace

bool IsMultiIndex(int index)
{
    return (index >= 184 && index <= 210) || (index >= 233 && index <= 248) || (index >= 971 && index <= 1010);
}

ParameterClass ClassOfIndex(int index)
{
    if (IsPartOneIndex(index))
        return ParameterClass::Part1;
    if (IsPartTwoIndex(index))
        return ParameterClass::Part2;
    if (IsMultiIndex(index))
        return ParameterClass::Multi;
    // Reached by 1011 to 1029, by the key colours and by negative indices.
    return ParameterClass::NotStored;
}

int PartOfIndex(int index)
{
    if (IsPartOneIndex(index))
        return 0;
    if (IsPartTwoIndex(index))
        return 1;
    return -1;
}

bool IsKeyColourIndex(int index)
{
    return index >= kFirstKeyColourIndex && index < kProcessorParameterCount;
}

int KeyOfColourIndex(int index)
{
    return index - kFirstKeyColourIndex;
}

juce::String KeyColourName(int key)
{
    return "NoteColor" + juce::String(key + 1);
}

// The three offsets are the sizes of the part blocks: 100 becomes 8, 225 becomes 214 and 700
// becomes 339.
int PartRelativeIndex(int index)
{
    if (index >= 92 && index <= 183)
        return index - 92;
    if (index >= 222 && index <= 232)
        return index - 11;
    if (index >= 610 && index <= 970)
        return index - 361;
    return index;
}

} // namespace Quindel::Processor
