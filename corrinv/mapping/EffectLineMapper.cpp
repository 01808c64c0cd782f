/*
 * Carries out parameter access for a line effect from the row table its derived class supplies. A
 * table index is reduced to a slot index and looked up as a row, whose kind selects a module
 * parameter or a modulation connection. The chosen modulation source is not stored here: it is
 * found by testing which known source is connected to the input. Amounts exist only on
 * connections, so a source must be connected before its amount can be set.
 */
#include "mapping/EffectLineMapper.h"

#include "mapping/LineEffectIndex.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include "engine/program/CorrinKernelProgram.h"

#include <array>

namespace Quindel::Processor
{
namespace
{

// The modulation sources of the line effects, by source number; entry 0 is no source.
struct ModulationSource
{
    int instance;
    int output;
};
// A source's position is its step number among ten, so reordering the list would change which
// source a saved value selects.
constexpr std::array<ModulationSource, 10> kSources{{{-1, -1},
                                                     {1, 0},   // key follow
                                                     {7, 0},   // envelope 1
                                                     {6, 0},   // envelope 2
                                                     {25, 4},  // X rotated
                                                     {25, 5},  // Y rotated
                                                     {29, 0},  // LFO through the first fader
                                                     {24, 0},  // sequencer
                                                     {1, 4},   // velocity
                                                     {1, 6}}}; // aftertouch
constexpr int kSourceCount = static_cast<int>(kSources.size());

// Requires k from 0 to 9, as operator[] does not check the range.
const ModulationSource& Source(int k)
{
    return kSources[static_cast<size_t>(k)];
}

} // namespace

EffectLineMapper::EffectLineMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                                   int instance)
    : mMapping(mapping), mModel(model), mPart(part), mSlot(slot), mInstance(instance)
{
}

// Gives null when the effect has no row for this index; setting then does nothing and reading
// gives kNoValue.
const EffectParameterRow* EffectLineMapper::RowOf(int index) const
{
    return FindEffectRow(Rows(), LineEffectSlotIndex(index));
}

int EffectLineMapper::SetValue(int index, float value)
{
    const EffectParameterRow* row = RowOf(index);
    if (row == nullptr)
        return 0;
    switch (row->kind)
    {
    case EffectRowKind::Continuous: SetParamFloat(row->word, value); break;
    // Both words receive the same value, which is why GetValue reads only the first.
    case EffectRowKind::ContinuousPair:
        SetParamFloat(row->word, value);
        SetParamFloat(row->second, value);
        break;
    case EffectRowKind::Switch:
    case EffectRowKind::SwitchWithoutValue: SetParamInt(row->word, value); break;
    case EffectRowKind::Steps: SetParamStep(*row, value); break;
    case EffectRowKind::ModulationAmount: SetModAmount(row->word, value); break;
    case EffectRowKind::ModulationSource:
        // The order matters: SetModAmount reaches only connected sources, so the amount can be
        // applied only once the connection exists. For chorus/flanger row 260 this reapplies row
        // 50 of the same slot and part.
        SetModSource(row->word, value);
        // A newly connected source takes the amount last set for its parameter.
        if (mMapping != nullptr)
            mMapping->ReapplyValue(LineEffectTableIndex(row->second, mSlot, mPart));
        break;
    case EffectRowKind::NameOnly: break;
    }
    return 0;
}

float EffectLineMapper::GetValue(int index)
{
    const EffectParameterRow* row = RowOf(index);
    if (row == nullptr)
        return kNoValue;
    switch (row->kind)
    {
    case EffectRowKind::Continuous:
    case EffectRowKind::ContinuousPair: return GetParamFloat(row->word);
    case EffectRowKind::Switch: return GetParamInt(row->word);
    case EffectRowKind::Steps: return GetParamStep(*row);
    case EffectRowKind::ModulationAmount: return GetModAmount(row->word);
    case EffectRowKind::ModulationSource: return GetModSource(row->word);
    // A SwitchWithoutValue row can be set but reports no value, like a row that has only a name.
    case EffectRowKind::SwitchWithoutValue:
    case EffectRowKind::NameOnly: break;
    }
    return kNoValue;
}

juce::String& EffectLineMapper::GetName(juce::String& out, int index)
{
    out = EffectRowName(RowOf(index));
    return out;
}

bool EffectLineMapper::IsCustom(int index)
{
    return IsEffectRowCustom(RowOf(index));
}

void EffectLineMapper::WriteValueText(ValueText& out, int index, float value)
{
    EffectValueText(out, RowOf(index), value);
}

void EffectLineMapper::SetParamFloat(int word, float value)
{
    mModel->SetModuleParameter(Program(), mInstance, word, ValueToWord(value), -1, -1);
}

float EffectLineMapper::GetParamFloat(int word) const
{
    return WordToValue(mModel->GetModuleParameter(Program(), mInstance, word));
}

void EffectLineMapper::SetParamInt(int word, float value)
{
    mModel->SetModuleParameter(Program(), mInstance, word, SwitchWord(value), -1, -1);
}

// Returns the stored word as it is, without the scaling of GetParamFloat, so a word of 1 reads as
// 1.0.
float EffectLineMapper::GetParamInt(int word) const
{
    return static_cast<float>(mModel->GetModuleParameter(Program(), mInstance, word));
}

void EffectLineMapper::SetParamStep(const EffectParameterRow& row, float value)
{
    mModel->SetModuleParameter(Program(), mInstance, row.word, EffectStepWord(row, value), -1, -1);
}

float EffectLineMapper::GetParamStep(const EffectParameterRow& row) const
{
    return EffectStepValue(row, mModel->GetModuleParameter(Program(), mInstance, row.word));
}

// Callers pass k from 1 upwards, because entry 0 names no module. A negative result from
// FindConnection means that there is no such connection.
bool EffectLineMapper::IsSourceConnected(int k, int input) const
{
    const ModulationSource& s = Source(k);
    return mModel->FindConnection(Program(), s.instance, s.output, 0, mInstance, input) >= 0;
}

// Writes to each known source connected to the input. With none connected the model is left
// unchanged.
void EffectLineMapper::SetModAmount(int input, float value)
{
    for (int k = 1; k < kSourceCount; ++k)
        if (IsSourceConnected(k, input))
            mModel->SetConnectionAmount(Program(), Source(k).instance, Source(k).output, 0, mInstance, input,
                                        ValueToWord(value));
}

// Reports the first connected source in list order, or kNoValue when the input has none and so no
// amount to read.
float EffectLineMapper::GetModAmount(int input) const
{
    for (int k = 1; k < kSourceCount; ++k)
        if (IsSourceConnected(k, input))
            return WordToValue(
                mModel->GetConnectionAmount(Program(), Source(k).instance, Source(k).output, 0, mInstance, input));
    return kNoValue;
}

// Turns the value into a source number; step 2, for example, is envelope 1, instance 7 output 0.
// If that source is already connected, nothing is touched and its amount survives.
void EffectLineMapper::SetModSource(int input, float value)
{
    const int chosen = StepOfValue(kSourceCount, value);
    if (chosen != 0 && IsSourceConnected(chosen, input))
        return;
    // Clears the known sources from the input first, so the new one replaces them instead of
    // adding to them. Number 0 stops after this, leaving the input without a source.
    for (int k = 1; k < kSourceCount; ++k)
        if (IsSourceConnected(k, input))
            mModel->RemoveConnection(Program(), Source(k).instance, Source(k).output, 0, mInstance, input);
    // The connection starts at kWordOne; SetValue then has the cached amount reapplied.
    if (chosen != 0)
        mModel->AddConnection(Program(), Source(chosen).instance, Source(chosen).output, 0, mInstance, input, kWordOne,
                              0, 0);
}

float EffectLineMapper::GetModSource(int input) const
{
    for (int k = 1; k < kSourceCount; ++k)
        if (IsSourceConnected(k, input))
            return NormaliseStep(kSourceCount, k);
    // Zero is the value of source number 0, so an unconnected input reads as no source and not as
    // kNoValue.
    return 0.0f;
}

} // namespace Quindel::Processor
