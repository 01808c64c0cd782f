/*
 * Runs one line-effect slot as a type selector and a forwarder. A write to the type index lets the
 * base class set the path, moves mCurrentEffect and calls the effects' select hooks. Other indices
 * go to the mapper that mCurrentEffect picks, or get a default answer when no effect is chosen.
 * The choices added in the constructor and the entries of mEffects share one numbering, so a type
 * step means the same effect in both.
 */
#include "mapping/EffectSelectorMapper.h"

#include "mapping/EffectChorusFlangerMapper.h"
#include "mapping/EffectDistoMapper.h"
#include "mapping/EffectParamEQMapper.h"
#include "mapping/EffectPhaserMapper.h"
#include "mapping/EffectRingModMapper.h"
#include "mapping/LineEffectIndex.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{
namespace
{

// The two ends of each slot: slot 1 runs from the mixer to the high-pass filter, slot 2
// from the low-pass filter to the amplifier.
struct SlotEnds
{
    int sourceInstance, sourceOutput, destinationInstance, destinationInput;
};
constexpr SlotEnds kSlotEnds[2] = {{9, 0, 4, 0}, {5, 0, 8, 0}};

// Each constant is the instance used by slot 0, and slot 1 takes the next number: the ring
// modulator is instance 10 or 11, the chorus 12 or 13.
constexpr int kRingModInstance = 10;
constexpr int kChorusInstance = 12;
constexpr int kDistortionInstance = 14;
constexpr int kEqInstance = 16;
constexpr int kPhaserInstance = 18;

} // namespace

EffectSelectorMapper::EffectSelectorMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part,
                                           int slot)
    : ModuleSelectorMapper(model), mMapping(mapping), mPart(part), mSlot(slot)
{
    const SlotEnds& ends = kSlotEnds[slot == 0 ? 0 : 1];
    SetPath(part + 1, ends.sourceInstance, ends.sourceOutput, ends.destinationInstance, ends.destinationInput);
    // The order of these calls sets the choice numbers and must match the mEffects entries below.
    // Choice 0 has no instance and leaves mEffects[0] null; choice 4 is the phaser in both.
    AddChoice(-1, -1, -1);
    AddChoice(kChorusInstance + slot, 0, 0);
    AddChoice(kDistortionInstance + slot, 0, 0);
    AddChoice(kEqInstance + slot, 0, 0);
    AddChoice(kPhaserInstance + slot, 0, 0);
    // The ring modulator passes 1 where the other effects pass 0; its input 0 takes the key
    // trigger.
    AddChoice(kRingModInstance + slot, 1, 0);
    mEffects[1] = std::make_unique<EffectChorusFlangerMapper>(mapping, model, part, slot, kChorusInstance + slot);
    mEffects[2] = std::make_unique<EffectDistoMapper>(mapping, model, part, slot, kDistortionInstance + slot);
    mEffects[3] = std::make_unique<EffectParamEQMapper>(mapping, model, part, slot, kEqInstance + slot);
    mEffects[4] = std::make_unique<EffectPhaserMapper>(mapping, model, part, slot, kPhaserInstance + slot);
    mEffects[5] = std::make_unique<EffectRingModMapper>(mapping, model, part, slot, kRingModInstance + slot);
    for (const auto& effect : mEffects)
        if (effect)
            effect->PrepareRows();
}

EffectSelectorMapper::~EffectSelectorMapper()
{
    for (auto& effect : mEffects)
        effect.reset();
}

EffectLineMapper* EffectSelectorMapper::Current() const
{
    return mEffects[static_cast<size_t>(mCurrentEffect)].get();
}

// After a change of type the same index belongs to another effect's parameter, so the values known
// for the slot no longer hold. The second range starts at the type index, so the type is reported
// too.
void EffectSelectorMapper::NotifySlotUnknown()
{
    if (mMapping == nullptr)
        return;
    for (int r = kLineEffectFirstGeneric; r <= kLineEffectLastGeneric; ++r)
        mMapping->NotifyValue(LineEffectTableIndex(r, mSlot, mPart), kNoValue);
    for (int r = kLineEffectType; r <= kLineEffectLastSpecific; ++r)
        mMapping->NotifyValue(LineEffectTableIndex(r, mSlot, mPart), kNoValue);
}

int EffectSelectorMapper::SetValue(int index, float value)
{
    if (LineEffectSlotIndex(index) == kLineEffectType)
    {
        const int chosen = StepOfValue(kEffectCount, value);
        const bool changes = chosen != mCurrentEffect;
        // The old effect must be told before mCurrentEffect moves, because Current() would then
        // return the new one.
        if (changes && Current() != nullptr)
            Current()->OnDeselect();
        ModuleSelectorMapper::SetValue(index, value);
        if (changes)
        {
            mCurrentEffect = chosen;
            if (Current() != nullptr)
                Current()->OnSelect();
            NotifySlotUnknown();
        }
    }
    if (Current() != nullptr)
        Current()->SetValue(index, value);
    return 0;
}

float EffectSelectorMapper::GetValue(int index)
{
    if (LineEffectSlotIndex(index) == kLineEffectType)
    {
        const float value = ModuleSelectorMapper::GetValue(index);
        // Reading the type also moves mCurrentEffect to the step the base class reports, so later
        // forwarding follows it. This path calls no select hooks and sends no notifications.
        mCurrentEffect = StepOfValue(kEffectCount, value);
        return value;
    }
    return Current() != nullptr ? Current()->GetValue(index) : kNoValue;
}

juce::String& EffectSelectorMapper::GetID(juce::String& out, int index)
{
    const juce::String suffix = LineEffectIdSuffix(LineEffectSlotIndex(index));
    // Part 0 and slot 1 give PROG1_Ef2 plus the suffix. Without the empty check, indices that have
    // no suffix would all get that bare prefix as their ID.
    out = suffix.isEmpty() ? juce::String()
                           : juce::String(mPart == 0 ? "PROG1_Ef" : "PROG2_Ef") + (mSlot == 0 ? "1" : "2") + suffix;
    return out;
}

juce::String& EffectSelectorMapper::GetName(juce::String& out, int index)
{
    if (LineEffectSlotIndex(index) == kLineEffectType)
        out = "Effect Selector";
    else if (Current() != nullptr)
        Current()->GetName(out, index);
    else
        out = juce::String();
    return out;
}

bool EffectSelectorMapper::IsCustom(int index)
{
    // The type index has no case of its own here: it goes to the current effect like the others,
    // and mCustom answers when there is none.
    return Current() != nullptr ? Current()->IsCustom(index) : mCustom;
}

void EffectSelectorMapper::WriteValueText(ValueText& out, int index, float value)
{
    if (Current() != nullptr)
        Current()->WriteValueText(out, index, value);
    else
        out.Set("");
}

} // namespace Quindel::Processor
