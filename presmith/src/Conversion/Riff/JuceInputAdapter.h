#pragma once

#include "Conversion/Riff/BasicIBStream.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
// A read-only IBStream over the JUCE input stream that a subclass provides:
// reads always succeed with the count read, seeks take modes 0 to 2 (from the
// end only when the stream knows its length), writes are refused.
class JuceInputAdapter : public BasicIBStream
{
public:
    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;

protected:
    virtual juce::InputStream& GetInput() = 0;
};

// The position in out; the false result without out.
Platform::tresult TellPosition(std::int64_t position, std::int64_t* out);
} // namespace Quindel
