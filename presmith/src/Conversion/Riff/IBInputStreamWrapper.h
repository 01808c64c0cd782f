#pragma once

#include "platform/IBStream.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
// A JUCE input stream reading from a borrowed IBStream (no reference taken).
class IBInputStreamWrapper : public juce::InputStream
{
public:
    explicit IBInputStreamWrapper(Platform::IBStream& stream) : mStream(stream) {}

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destination, int count) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 position) override;

private:
    Platform::IBStream& mStream;
};
} // namespace Quindel
