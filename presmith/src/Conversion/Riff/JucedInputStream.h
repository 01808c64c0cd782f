#pragma once

#include "Conversion/Riff/BasicIBStream.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace Quindel
{
// A read-only IBStream over a JUCE input stream, which it destroys with
// itself when it owns it.
class JucedInputStream : public BasicIBStream
{
public:
    JucedInputStream(juce::InputStream* stream, bool owns);

    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;
    ~JucedInputStream() override;

private:
    juce::InputStream* mStream;
    bool mOwns;
};
} // namespace Quindel
