#pragma once

#include "Conversion/Riff/BasicIBStream.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace Quindel
{
// A write-only IBStream that replaces a file; the file is complete once the
// stream is destroyed.
class JucedFileOutputStream : public BasicIBStream
{
public:
    explicit JucedFileOutputStream(const juce::File& file);

    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;
    ~JucedFileOutputStream() override = default;

private:
    std::unique_ptr<juce::FileOutputStream> mStream;
};
} // namespace Quindel
