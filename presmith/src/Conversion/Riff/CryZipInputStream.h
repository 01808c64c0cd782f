#pragma once

#include "Conversion/Riff/BasicIBStream.h"
#include "Conversion/Riff/IBInputStreamWrapper.h"

#include <memory>

namespace Quindel
{
// Reads a packed container's content from a borrowed source: through a zlib
// decompressor when compressed, else unchanged. The second flag has no effect.
class CryZipInputStream : public BasicIBStream
{
public:
    CryZipInputStream(Platform::IBStream& source, bool compressed, bool secondFlag);

    Platform::tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) override;
    Platform::tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) override;
    Platform::tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) override;
    Platform::tresult tell(std::int64_t* position) override;
    ~CryZipInputStream() override;

private:
    std::unique_ptr<IBInputStreamWrapper> mWrapper;
    std::unique_ptr<juce::GZIPDecompressorInputStream> mDecompressor;
    juce::InputStream* mCurrent;
};
} // namespace Quindel
