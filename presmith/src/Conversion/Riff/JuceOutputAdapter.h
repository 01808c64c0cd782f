#pragma once

#include "Conversion/Riff/BasicIBStream.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
// A write-only IBStream over the JUCE output stream that a subclass provides:
// a write the stream refuses reports 0 bytes written, seeks take modes 0 and
// 1, reads are refused.
class JuceOutputAdapter : public BasicIBStream
{
public:
    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;

protected:
    virtual juce::OutputStream& GetOutput() = 0;
};
} // namespace Quindel
