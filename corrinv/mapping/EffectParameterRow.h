#pragma once

#include "mapping/ValueText.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Quindel::Processor
{

// How an effect parameter lives in the program model.
enum class EffectRowKind
{
    Continuous,         // one word, value x 16384
    ContinuousPair,     // the same word value written to two words, read from the first
    Switch,             // on/off word
    SwitchWithoutValue, // on/off word written, no value read back
    Steps,              // stepped word holding offset + step
    ModulationAmount,   // amount of the connections into an input of the effect module
    ModulationSource,   // which source feeds an input; its amount index is applied again after
    NameOnly,           // named, but nothing is written and no value read
};

// How the value text of an effect parameter is formatted.
enum class EffectRowText
{
    Plain,    // "%.3f"
    Percent,  // "%.1f%%" of 100 v
    Delay,    // "%.1f ms" of 3500 v
    Rate,     // "%.2f Hz" of 5 v
    Stages,   // "%d Stages" of the step plus 1
    EchoTime, // "%.0f ms" of 4000 v
};

// One slot-relative index that an effect mapper serves.
struct EffectParameterRow
{
    int index = 0;
    std::string name;
    EffectRowKind kind = EffectRowKind::NameOnly;
    int word = 0;   // word or hosted parameter, or the module input for modulation rows
    int second = 0; // the second word of a pair, or the amount index re-applied after a source
    int steps = 0;
    int stepOffset = 0;
    bool checkedSteps = false; // a stored step outside the list reads as no value
    EffectRowText text = EffectRowText::Plain;
    bool plain = false; // IsCustom answers false
};

using EffectParameterRows = std::vector<EffectParameterRow>;

EffectParameterRow ContinuousRow(int index, std::string name, int word, EffectRowText text = EffectRowText::Plain);
EffectParameterRow ContinuousPairRow(int index, std::string name, int word, int second);
EffectParameterRow SwitchRow(int index, std::string name, int word);
EffectParameterRow SwitchWithoutValueRow(int index, std::string name, int word);
EffectParameterRow StepsRow(int index, std::string name, int word, int steps, int stepOffset, bool checked,
                            EffectRowText text = EffectRowText::Plain);
EffectParameterRow ModulationAmountRow(int index, std::string name, int input);
EffectParameterRow ModulationSourceRow(int index, std::string name, int input, int amountIndex);
EffectParameterRow NameOnlyRow(int index, std::string name);

// The rows, with the listed indices marked plain.
EffectParameterRows MakeEffectRows(std::initializer_list<EffectParameterRow> rows,
                                   std::initializer_list<int> plainIndices);

// The row of slot-relative index r, or null when the rows do not serve it.
const EffectParameterRow* FindEffectRow(const EffectParameterRows& rows, int r);

// The word a stepped row stores for value (the step clamped to the list).
int16_t EffectStepWord(const EffectParameterRow& row, float value);
// The value of a stored stepped word, or -1 when a checked row holds a word outside its list.
float EffectStepValue(const EffectParameterRow& row, int word);

// The row's display name; empty when there is no row.
juce::String EffectRowName(const EffectParameterRow* row);
// Whether the row is no plain parameter (also when there is no row).
bool IsEffectRowCustom(const EffectParameterRow* row);

// The row's value text of value; the three-decimal text when there is no row.
void EffectValueText(ValueText& out, const EffectParameterRow* row, float value);

} // namespace Quindel::Processor
