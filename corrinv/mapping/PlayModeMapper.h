#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// Multi mode, split key, poly mode and arpeggio mode. The split key's value is the MIDI key
// number itself, not a normalised value.
class PlayModeMapper : public ParameterMapper
{
public:
    PlayModeMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    ParameterMapping* mOwner;
    corrinv::CorrinKernelProgram* mModel;
};

// The note name of a key: 60 reads "C4", 0 reads "C-1". Keys outside 0..127 read as the
// nearest of them.
void KeyName(ValueText& out, int key);

} // namespace Quindel::Processor
