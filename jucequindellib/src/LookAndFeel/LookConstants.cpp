/*
 * Checks look values against a range, words the message for those outside it, and keeps for each
 * thread a chain of name recordings, of which the innermost takes the names.
 */
#include "LookAndFeel/LookConstants.h"

#include <array>
#include <charconv>

namespace Quindel::JuceQuindelLib
{
namespace
{
thread_local LookConstantNamesRecording* tLookConstantNamesRecording = nullptr;
} // namespace

bool IsWithinLookRange(double value, const LookConstantRange& range)
{
    return value >= range.mLowest && value <= range.mHighest;
}

std::string LookConstantOutsideText(const std::string& name, const std::string& value, const LookConstantRange& range)
{
    return name + " = " + value + " is outside " + LookNumberText(range.mLowest) + " ... " +
           LookNumberText(range.mHighest);
}

std::string LookNumberText(double value)
{
    std::array<char, 32> text{};
    // The shortest form of a double takes at most 24 characters, so 32 suffice. No terminator is
    // written, hence the end pointer below.
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

LookConstantNamesRecording::LookConstantNamesRecording(Names& names)
    : mNames(names), mOuter(tLookConstantNamesRecording)
{
    tLookConstantNamesRecording = this;
}

LookConstantNamesRecording::~LookConstantNamesRecording()
{
    // Recordings of one thread must end in reverse order of their start, or this brings back the
    // wrong one.
    tLookConstantNamesRecording = mOuter;
}

void LookConstantNamesRecording::Note(Kind kind, const std::string& name)
{
    if (tLookConstantNamesRecording != nullptr)
        tLookConstantNamesRecording->mNames[kind].insert(name);
}
} // namespace Quindel::JuceQuindelLib
