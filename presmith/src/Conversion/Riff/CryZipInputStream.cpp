#include "Conversion/Riff/CryZipInputStream.h"

#include "Conversion/Riff/JuceStreamOps.h"

namespace Quindel
{
using namespace Platform;

CryZipInputStream::CryZipInputStream(IBStream& source, bool compressed, bool)
    : mWrapper(std::make_unique<IBInputStreamWrapper>(source))
{
    if (compressed)
        mDecompressor = std::make_unique<juce::GZIPDecompressorInputStream>(*mWrapper);
    mCurrent = mDecompressor ? static_cast<juce::InputStream*>(mDecompressor.get()) : mWrapper.get();
}

CryZipInputStream::~CryZipInputStream()
{
    mDecompressor.reset();
    mWrapper.reset();
}

tresult CryZipInputStream::read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead)
{
    const int count = numBytes > 0 ? mCurrent->read(buffer, numBytes) : 0;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    return kResultOk;
}

tresult CryZipInputStream::write(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult CryZipInputStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    return SeekJuceInput(*mCurrent, position, mode, result);
}

tresult CryZipInputStream::tell(std::int64_t* position)
{
    return TellPosition(mCurrent->getPosition(), position);
}
} // namespace Quindel
