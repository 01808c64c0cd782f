/*
 * Routes the parameters of one master-effect slot to one of five effect mappers, all created up
 * front and kept for the selector's lifetime. Writing the type index picks the mapper, sets the
 * type in the model and then reports the slot's other values; other indices go straight to the
 * current mapper. mCurrentEffect links these paths, and reading the type index refreshes it from
 * the model.
 */
#include "mapping/FxSelectorMapper.h"

#include "mapping/FxBypassMapper.h"
#include "mapping/FxChorusMapper.h"
#include "mapping/FxDelayMapper.h"
#include "mapping/FxPhaserMapper.h"
#include "mapping/FxReverbMapper.h"
#include "mapping/MasterEffectIndex.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include "engine/program/CorrinKernelProgram.h"

#include <algorithm>

namespace Quindel::Processor
{

FxSelectorMapper::FxSelectorMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : mMapping(mapping), mModel(model), mSlot(slot)
{
    // The position in mEffects is also the type code given to the model, so the order must match
    // the codes 0..4.
    mEffects[0] = std::make_unique<FxBypassMapper>(mapping, model, slot);
    mEffects[1] = std::make_unique<FxChorusMapper>(mapping, model, slot);
    mEffects[2] = std::make_unique<FxDelayMapper>(mapping, model, slot);
    mEffects[3] = std::make_unique<FxReverbMapper>(mapping, model, slot);
    mEffects[4] = std::make_unique<FxPhaserMapper>(mapping, model, slot);
    for (const auto& effect : mEffects)
        if (effect)
            effect->PrepareRows();
}

FxSelectorMapper::~FxSelectorMapper()
{
    for (auto& effect : mEffects)
        effect.reset();
}

FxMapper& FxSelectorMapper::Current() const
{
    // Indexes without a check, so mCurrentEffect has to stay within 0..4 and every entry has to be
    // filled.
    return *mEffects[static_cast<size_t>(mCurrentEffect)];
}

// Reports every value of the slot as the new effect answers it; where it answers no value the
// table keeps its cached one.
void FxSelectorMapper::NotifySlotValues()
{
    if (mMapping == nullptr)
        return;
    const auto notify = [this](int r)
    {
        // Turns the slot 1 index into this slot's own: with mSlot 1, 189 becomes 200 and 981
        // becomes 996.
        const int index = MasterEffectTableIndex(r, mSlot);
        mMapping->NotifyValue(index, mMapping->GetValue(index));
    };
    for (int r = kMasterEffectFirstGeneric; r <= kMasterEffectLastGeneric; ++r)
        notify(r);
    // Starts one past the type index, so the type itself is not reported.
    for (int r = kMasterEffectType + 1; r <= kMasterEffectLastSpecific; ++r)
        notify(r);
}

int FxSelectorMapper::SetValue(int index, float value)
{
    if (MasterEffectSlotIndex(index) == kMasterEffectType)
    {
        // Set before NotifySlotValues, so that reads forwarded during the reports reach the new
        // effect's mapper.
        mCurrentEffect = StepOfValue(kEffectCount, value);
        mModel->SetEffectType(mSlot, mCurrentEffect);
        NotifySlotValues();
    }
    // A type write also falls through to here and reaches the newly chosen mapper.
    Current().SetValue(index, value);
    return 0;
}

float FxSelectorMapper::GetValue(int index)
{
    if (MasterEffectSlotIndex(index) == kMasterEffectType)
    {
        // The read has a side effect: it moves forwarding to the effect the model holds. The clamp
        // keeps the code usable as an index into mEffects.
        mCurrentEffect = std::clamp(mModel->GetEffectType(mSlot), 0, kEffectCount - 1);
        return NormaliseStep(kEffectCount, mCurrentEffect);
    }
    return Current().GetValue(index);
}

juce::String& FxSelectorMapper::GetID(juce::String& out, int index)
{
    const juce::String suffix = MasterEffectIdSuffix(MasterEffectSlotIndex(index));
    // Index 203 in the second slot reduces to 192, suffix "P3", giving "FX2P3". An index without a
    // suffix gets an empty id, not a bare "FX2".
    out = suffix.isEmpty() ? juce::String() : juce::String(mSlot == 0 ? "FX1" : "FX2") + suffix;
    return out;
}

juce::String& FxSelectorMapper::GetName(juce::String& out, int index)
{
    return Current().GetName(out, index);
}

bool FxSelectorMapper::IsCustom(int index)
{
    return Current().IsCustom(index);
}

void FxSelectorMapper::WriteValueText(ValueText& out, int index, float value)
{
    Current().WriteValueText(out, index, value);
}

} // namespace Quindel::Processor
