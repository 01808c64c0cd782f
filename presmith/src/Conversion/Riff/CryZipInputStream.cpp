/*
 * Puts an optional decompressor on top of a wrapper around the source and points mCurrent at the
 * outermost one.
 */
#include "Conversion/Riff/CryZipInputStream.h"

namespace Quindel
{
CryZipInputStream::CryZipInputStream(Platform::IBStream& source, bool compressed, bool)
    : mWrapper(std::make_unique<IBInputStreamWrapper>(source))
{
    if (compressed)
        mDecompressor = std::make_unique<juce::GZIPDecompressorInputStream>(*mWrapper);
    mCurrent = mDecompressor ? static_cast<juce::InputStream*>(mDecompressor.get()) : mWrapper.get();
}

CryZipInputStream::~CryZipInputStream()
{
    // The decompressor reads through the wrapper, so it has to go first.
    mDecompressor.reset();
    mWrapper.reset();
}
} // namespace Quindel
