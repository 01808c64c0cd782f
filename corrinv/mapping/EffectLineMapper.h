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

// The parameters of one line-effect module instance in a part's program: its words and the
// modulation connections into its inputs. Each effect gives its own rows; the selector of the
// slot forwards table indices to the mapper of the current effect.
class EffectLineMapper : public ParameterMapper
{
public:
    EffectLineMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot, int instance);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetName(juce::String& out, int index) override;
    bool IsCustom(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

    // The selector makes this effect current, or leaves it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // Builds the row table now, while the table is made, so that no later call (which may be
    // on the audio thread) builds it.
    void PrepareRows() const { Rows(); }

protected:
    virtual const EffectParameterRows& Rows() const = 0;

    void SetParamFloat(int word, float value);
    float GetParamFloat(int word) const;
    void SetParamInt(int word, float value);
    float GetParamInt(int word) const;
    void SetParamStep(const EffectParameterRow& row, float value);
    float GetParamStep(const EffectParameterRow& row) const;

    void SetModAmount(int input, float value);
    float GetModAmount(int input) const;
    void SetModSource(int input, float value);
    float GetModSource(int input) const;

    int Program() const { return mPart + 1; }
    int Instance() const { return mInstance; }
    corrinv::CorrinKernelProgram* Model() const { return mModel; }

private:
    const EffectParameterRow* RowOf(int index) const;
    bool IsSourceConnected(int source, int input) const;

    ParameterMapping* mMapping;
    corrinv::CorrinKernelProgram* mModel;
    int mPart;
    int mSlot;
    int mInstance;
};

} // namespace Quindel::Processor
