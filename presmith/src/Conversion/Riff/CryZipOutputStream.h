#pragma once

#include "Conversion/Riff/BasicIBStream.h"
#include "Conversion/Riff/IBOutputStreamWrapper.h"

#include <memory>

namespace Quindel
{
// Writes a packed container's content to a borrowed target: through a zlib
// compressor when compressed, else unchanged. A compressed stream is complete
// in the target only once this object is destroyed. The second flag has no
// effect.
class CryZipOutputStream : public BasicIBStream
{
public:
    CryZipOutputStream(Platform::IBStream& target, bool compressed, bool secondFlag);

    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;
    ~CryZipOutputStream() override;

private:
    std::unique_ptr<IBOutputStreamWrapper> mWrapper;
    std::unique_ptr<juce::GZIPCompressorOutputStream> mCompressor;
    juce::OutputStream* mCurrent;
};
} // namespace Quindel
