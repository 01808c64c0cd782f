#pragma once

#include "platform/IBStream.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
// A JUCE output stream writing to a borrowed IBStream (no reference taken).
class IBOutputStreamWrapper : public juce::OutputStream
{
public:
    explicit IBOutputStreamWrapper(Platform::IBStream& stream) : mStream(stream) {}

    void flush() override {}
    bool setPosition(juce::int64 position) override;
    juce::int64 getPosition() override;
    bool write(const void* data, size_t count) override;

private:
    Platform::IBStream& mStream;
};
} // namespace Quindel
