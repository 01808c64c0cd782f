#pragma once

#include "mapping/EffectLineMapper.h"
#include "mapping/ModuleSelectorMapper.h"

#include <array>
#include <memory>

namespace Quindel::Processor
{

class ParameterMapping;

// One line-effect slot of a part: its type connects one of the five effect instances between
// the slot's ends (or connects the ends directly), and every other index of the slot is
// forwarded to the mapper of the current effect.
class EffectSelectorMapper : public ModuleSelectorMapper
{
public:
    static constexpr int kEffectCount = 6;

    EffectSelectorMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot);
    ~EffectSelectorMapper() override;

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    bool IsCustom(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

    // The effect whose mapper gets the forwarded indices: 0 none, 1 chorus/flanger,
    // 2 distortion, 3 parametric EQ, 4 phaser, 5 ring modulator.
    int CurrentEffect() const { return mCurrentEffect; }

private:
    EffectLineMapper* Current() const;
    void NotifySlotUnknown();

    ParameterMapping* mMapping;
    int mPart;
    int mSlot;
    int mCurrentEffect = 0;
    std::array<std::unique_ptr<EffectLineMapper>, kEffectCount> mEffects;
};

} // namespace Quindel::Processor
