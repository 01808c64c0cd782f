#pragma once

#include <juce_core/juce_core.h>

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor
{

// The index layout of the instrument's parameter table.
constexpr int kCorrinParameterCount = 1030;
// The highest index whose value the table stores and notifies at start-up.
constexpr int kLastStoredIndex = 1010;

// The processor publishes the table followed by one colour slot per MIDI key.
constexpr int kKeyColourCount = corrinv::CorrinKernelProgram::kKeyCount;
constexpr int kFirstKeyColourIndex = kCorrinParameterCount;
constexpr int kProcessorParameterCount = kCorrinParameterCount + kKeyColourCount;

bool IsKeyColourIndex(int index);
// The MIDI key of a key-colour index.
int KeyOfColourIndex(int index);
// "NoteColor1" for key 0 .. "NoteColor128" for key 127.
juce::String KeyColourName(int key);

enum class ParameterClass
{
    Part1,
    Part2,
    Multi,
    NotStored
};

ParameterClass ClassOfIndex(int index);
bool IsMultiIndex(int index);

// 0 or 1 for an index of a part, -1 otherwise.
int PartOfIndex(int index);
// The part-1 index of the same parameter for an index of a part; any other index unchanged.
int PartRelativeIndex(int index);

// Calls action(index) for each index of a class, in ascending order.
template <typename Action>
void ForEachMultiIndex(Action&& action)
{
    for (int index = 184; index <= 210; ++index)
        action(index);
    for (int index = 233; index <= 248; ++index)
        action(index);
    for (int index = 971; index <= 1010; ++index)
        action(index);
}

// Part-relative (part-1) indices in ascending order.
template <typename Action>
void ForEachPartRelativeIndex(Action&& action)
{
    for (int index = 0; index <= 91; ++index)
        action(index);
    for (int index = 211; index <= 221; ++index)
        action(index);
    for (int index = 249; index <= 609; ++index)
        action(index);
}

} // namespace Quindel::Processor
