#include "Conversion/Riff/CryZipOutputStream.h"

#include "Conversion/Riff/JuceStreamOps.h"

namespace Quindel
{
using namespace Platform;

CryZipOutputStream::CryZipOutputStream(IBStream& target, bool compressed, bool)
    : mWrapper(std::make_unique<IBOutputStreamWrapper>(target))
{
    if (compressed)
        mCompressor = std::make_unique<juce::GZIPCompressorOutputStream>(*mWrapper);
    mCurrent = mCompressor ? static_cast<juce::OutputStream*>(mCompressor.get()) : mWrapper.get();
}

CryZipOutputStream::~CryZipOutputStream()
{
    // For the compressor this writes the rest of the data and the zlib trailer.
    mCurrent->flush();
    mCompressor.reset();
    mWrapper.reset();
}

tresult CryZipOutputStream::read(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult CryZipOutputStream::write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten)
{
    return WriteCounted(*mCurrent, buffer, numBytes, numBytesWritten);
}

tresult CryZipOutputStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    return SeekJuceOutput(*mCurrent, position, mode, result);
}

tresult CryZipOutputStream::tell(std::int64_t* position)
{
    return TellPosition(mCurrent->getPosition(), position);
}
} // namespace Quindel
