/*
 * Builds and interprets the rows that describe effect parameters as data. The builders start from
 * a continuous row and change its kind and fields, except NameOnlyRow, which keeps the struct's
 * defaults. A mapper finds a row with FindEffectRow and passes it to the step, name, custom and
 * text helpers. A null row is the normal answer for an index the effect does not serve: the name,
 * custom and text helpers accept it, but the step helpers need a real row.
 */
#include "mapping/EffectParameterRow.h"

#include "mapping/ParameterMapper.h"
#include "mapping/ParameterVocabulary.h"

#include <algorithm>

namespace Quindel::Processor
{

EffectParameterRow ContinuousRow(int index, std::string name, int word, EffectRowText text)
{
    EffectParameterRow row;
    row.index = index;
    row.name = std::move(name);
    row.kind = EffectRowKind::Continuous;
    row.word = word;
    row.text = text;
    return row;
}

EffectParameterRow ContinuousPairRow(int index, std::string name, int word, int second)
{
    EffectParameterRow row = ContinuousRow(index, std::move(name), word);
    row.kind = EffectRowKind::ContinuousPair;
    row.second = second;
    return row;
}

EffectParameterRow SwitchRow(int index, std::string name, int word)
{
    EffectParameterRow row = ContinuousRow(index, std::move(name), word);
    row.kind = EffectRowKind::Switch;
    return row;
}

EffectParameterRow SwitchWithoutValueRow(int index, std::string name, int word)
{
    EffectParameterRow row = SwitchRow(index, std::move(name), word);
    row.kind = EffectRowKind::SwitchWithoutValue;
    return row;
}

EffectParameterRow StepsRow(int index, std::string name, int word, int steps, int stepOffset, bool checked,
                            EffectRowText text)
{
    EffectParameterRow row = ContinuousRow(index, std::move(name), word, text);
    row.kind = EffectRowKind::Steps;
    row.steps = steps;
    row.stepOffset = stepOffset;
    row.checkedSteps = checked;
    return row;
}

EffectParameterRow ModulationAmountRow(int index, std::string name, int input)
{
    EffectParameterRow row = ContinuousRow(index, std::move(name), input);
    row.kind = EffectRowKind::ModulationAmount;
    return row;
}

EffectParameterRow ModulationSourceRow(int index, std::string name, int input, int amountIndex)
{
    EffectParameterRow row = ContinuousRow(index, std::move(name), input);
    row.kind = EffectRowKind::ModulationSource;
    // The amount row is found again by this index, so it must name the amount row of the same
    // input.
    row.second = amountIndex;
    return row;
}

EffectParameterRow NameOnlyRow(int index, std::string name)
{
    EffectParameterRow row;
    row.index = index;
    row.name = std::move(name);
    return row;
}

EffectParameterRows MakeEffectRows(std::initializer_list<EffectParameterRow> rows,
                                   std::initializer_list<int> plainIndices)
{
    EffectParameterRows result(rows);
    // This sets the flag on each row, so a flag set earlier is lost when the row's index is not
    // listed. A listed index without a row has no effect.
    for (EffectParameterRow& row : result)
        row.plain = std::find(plainIndices.begin(), plainIndices.end(), row.index) != plainIndices.end();
    return result;
}

// The first match wins, so a duplicate index hides the later row. The pointer goes into the
// caller's vector and is valid only while that vector lives unchanged.
const EffectParameterRow* FindEffectRow(const EffectParameterRows& rows, int r)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [r](const EffectParameterRow& row) { return row.index == r; });
    return found != rows.end() ? &*found : nullptr;
}

int16_t EffectStepWord(const EffectParameterRow& row, float value)
{
    // With 5 steps from offset 2, step 3 is stored as word 5.
    return static_cast<int16_t>(row.stepOffset + StepOfValue(row.steps, value));
}

float EffectStepValue(const EffectParameterRow& row, int word)
{
    // With 5 steps from offset 2, word 5 gives step 3 back, while word 1 gives step -1, which a
    // checked row reports as no value. An unchecked row passes the step on to NormaliseStep as it
    // is.
    const int step = word - row.stepOffset;
    if (row.checkedSteps && (step < 0 || step >= row.steps))
        return kNoValue;
    return NormaliseStep(row.steps, step);
}

juce::String EffectRowName(const EffectParameterRow* row)
{
    return row != nullptr ? juce::String(row->name) : juce::String();
}

bool IsEffectRowCustom(const EffectParameterRow* row)
{
    return row == nullptr || !row->plain;
}

void EffectValueText(ValueText& out, const EffectParameterRow* row, float value)
{
    const double v = value;
    // A missing row takes the Plain case, which is why the Stages case can use row without a null
    // check.
    switch (row != nullptr ? row->text : EffectRowText::Plain)
    {
    case EffectRowText::Percent: out.Format("%.1f%%", 100.0 * v); return;
    case EffectRowText::Delay: out.Format("%.1f ms", 3500.0 * v); return;
    case EffectRowText::Rate: out.Format("%.2f Hz", 5.0 * v); return;
    case EffectRowText::Stages: out.Format("%d Stages", StepOfValue(row->steps, value) + 1); return;
    case EffectRowText::EchoTime: out.Format("%.0f ms", 4000.0 * v); return;
    case EffectRowText::Plain: break;
    }
    out.Format("%.3f", v);
}

} // namespace Quindel::Processor
