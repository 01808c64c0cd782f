#pragma once

#include "mapping/FxMapper.h"
#include "mapping/ParameterMapper.h"

#include <array>
#include <memory>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// One master-effect slot: its type rebuilds the slot's hosted block with that effect's
// defaults, and every other index of the slot is forwarded to the mapper of the current effect.
class FxSelectorMapper : public ParameterMapper
{
public:
    static constexpr int kEffectCount = 5;

    FxSelectorMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);
    ~FxSelectorMapper() override;

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    bool IsCustom(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

    // The effect whose mapper gets the forwarded indices: 0 none, 1 chorus/flanger, 2 delay,
    // 3 reverb, 4 phaser (also the hosted type code).
    int CurrentEffect() const { return mCurrentEffect; }

private:
    FxMapper& Current() const;
    void NotifySlotValues();

    ParameterMapping* mMapping;
    corrinv::CorrinKernelProgram* mModel;
    int mSlot;
    int mCurrentEffect = 0;
    std::array<std::unique_ptr<FxMapper>, kEffectCount> mEffects;
};

} // namespace Quindel::Processor
