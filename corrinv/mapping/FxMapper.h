#pragma once

#include "mapping/EffectParameterRow.h"
#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// The parameters of the effect hosted in one master-effect slot (top-level Efft instance
// 35 + slot). The hosted module's parameter p lives in word p + 10 of the slot's block. Each
// effect gives its own rows; an effect without rows serves no index.
class FxMapper : public ParameterMapper
{
public:
    FxMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    bool IsCustom(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

    // Builds the row table now, while the table is made, so that no later call (which may be
    // on the audio thread) builds it.
    void PrepareRows() const { Rows(); }

protected:
    virtual const EffectParameterRows& Rows() const = 0;

    void SetHostedFloat(int parameter, float value);
    float GetHostedFloat(int parameter) const;
    void SetHostedInt(int parameter, float value);
    float GetHostedInt(int parameter) const;
    void SetHostedStep(const EffectParameterRow& row, float value);
    float GetHostedStep(const EffectParameterRow& row) const;

private:
    const EffectParameterRow* RowOf(int index) const;
    void SetHostedWord(int parameter, int16_t word);
    int GetHostedWord(int parameter) const;

    ParameterMapping* mMapping;
    corrinv::CorrinKernelProgram* mModel;
    int mSlot;
};

} // namespace Quindel::Processor
