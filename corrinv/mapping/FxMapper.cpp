/*
 * Turns reads and writes of table indices into words of the effect hosted in one master-effect
 * slot. RowOf reduces the index to its slot-relative form and finds the row that the concrete
 * effect supplies through Rows(). The row's kind then picks the float, switch or step conversion.
 * These conversions all end in SetHostedWord or GetHostedWord, the two places that address the
 * model.
 */
#include "mapping/FxMapper.h"

#include "mapping/MasterEffectIndex.h"
#include "mapping/ParameterVocabulary.h"

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor
{
namespace
{

constexpr int kTopLevel = 0;
constexpr int kFirstSlotInstance = 35;
// The hosted block starts at this word of the slot's block.
constexpr int kHostedOffset = 10;

} // namespace

FxMapper::FxMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : mMapping(mapping), mModel(model), mSlot(slot)
{
}

const EffectParameterRow* FxMapper::RowOf(int index) const
{
    return FindEffectRow(Rows(), MasterEffectSlotIndex(index));
}

int FxMapper::SetValue(int index, float value)
{
    const EffectParameterRow* row = RowOf(index);
    if (row == nullptr)
        return 0;
    switch (row->kind)
    {
    case EffectRowKind::Continuous: SetHostedFloat(row->word, value); break;
    case EffectRowKind::ContinuousPair:
        SetHostedFloat(row->word, value);
        SetHostedFloat(row->second, value);
        break;
    case EffectRowKind::Switch:
    case EffectRowKind::SwitchWithoutValue: SetHostedInt(row->word, value); break;
    case EffectRowKind::Steps: SetHostedStep(*row, value); break;
    // Rows of these kinds write nothing here, as this mapper makes no modulation connections. The
    // result is 0, the same as for an index without a row.
    case EffectRowKind::ModulationAmount:
    case EffectRowKind::ModulationSource:
    case EffectRowKind::NameOnly: break;
    }
    return 0;
}

float FxMapper::GetValue(int index)
{
    const EffectParameterRow* row = RowOf(index);
    if (row == nullptr)
        return kNoValue;
    switch (row->kind)
    {
    case EffectRowKind::Continuous:
    case EffectRowKind::ContinuousPair: return GetHostedFloat(row->word);
    case EffectRowKind::Switch: return GetHostedInt(row->word);
    case EffectRowKind::Steps: return GetHostedStep(*row);
    // These kinds share the no-value answer of an index without a row. A write to a
    // SwitchWithoutValue row does reach the model, so only its read is missing.
    case EffectRowKind::SwitchWithoutValue:
    case EffectRowKind::ModulationAmount:
    case EffectRowKind::ModulationSource:
    case EffectRowKind::NameOnly: break;
    }
    return kNoValue;
}

juce::String& FxMapper::GetName(juce::String& out, int index)
{
    out = EffectRowName(RowOf(index));
    return out;
}

bool FxMapper::IsCustom(int index)
{
    return IsEffectRowCustom(RowOf(index));
}

void FxMapper::WriteValueText(ValueText& out, int index, float value)
{
    EffectValueText(out, RowOf(index), value);
}

void FxMapper::SetHostedWord(int parameter, int16_t word)
{
    // The model stores the word inside the hosted block; the posted command names the hosted
    // module's own parameter.
    mModel->SetModuleParameter(kTopLevel, kFirstSlotInstance + mSlot, parameter, word, parameter + kHostedOffset, -1);
}

int FxMapper::GetHostedWord(int parameter) const
{
    // The offset must match the one in SetHostedWord: in slot 1, hosted parameter 17 is word 27 of
    // instance 36.
    return mModel->GetModuleParameter(kTopLevel, kFirstSlotInstance + mSlot, parameter + kHostedOffset);
}

void FxMapper::SetHostedFloat(int parameter, float value)
{
    SetHostedWord(parameter, ValueToWord(value));
}

float FxMapper::GetHostedFloat(int parameter) const
{
    return WordToValue(GetHostedWord(parameter));
}

void FxMapper::SetHostedInt(int parameter, float value)
{
    SetHostedWord(parameter, SwitchWord(value));
}

float FxMapper::GetHostedInt(int parameter) const
{
    // The raw word is returned without scaling, unlike the float and step reads, so the result is
    // the stored switch word as a number.
    return static_cast<float>(GetHostedWord(parameter));
}

void FxMapper::SetHostedStep(const EffectParameterRow& row, float value)
{
    SetHostedWord(row.word, EffectStepWord(row, value));
}

float FxMapper::GetHostedStep(const EffectParameterRow& row) const
{
    return EffectStepValue(row, GetHostedWord(row.word));
}

} // namespace Quindel::Processor
