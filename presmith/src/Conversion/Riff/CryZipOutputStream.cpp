#include "Conversion/Riff/CryZipOutputStream.h"

namespace Quindel
{
CryZipOutputStream::CryZipOutputStream(Platform::IBStream& target, bool compressed, bool)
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
} // namespace Quindel
