#pragma once

#include "mapping/ValueText.h"

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// Turns one caller-visible parameter (a normalised value 0..1 at a table index) into edits
// of the program model and reads it back. One object may serve several indices; the table
// holder owns it jointly under each of them.
class ParameterMapper
{
public:
    ParameterMapper() = default;
    virtual ~ParameterMapper() = default;
    ParameterMapper(const ParameterMapper&) = delete;
    ParameterMapper& operator=(const ParameterMapper&) = delete;

    // The result has no meaning; callers ignore it.
    virtual int SetValue(int index, float value) = 0;
    // Exactly -1 means "no value of my own": the holder then answers its cached value.
    virtual float GetValue(int index) = 0;
    virtual juce::String& GetID(juce::String& out, int index);
    virtual juce::String& GetName(juce::String& out, int index);
    virtual bool IsCustom(int index);
    // The text shown for value, written without allocating (the tooltip asks on the audio thread).
    virtual void WriteValueText(ValueText& out, int index, float value);
    // The same text as a string.
    juce::String& GetValueText(juce::String& out, int index, float value);

protected:
    juce::String mId;
    juce::String mName;
    bool mCustom = true;
};

// The value answered by a mapper that has no value for an index.
constexpr float kNoValue = -1.0f;

} // namespace Quindel::Processor
