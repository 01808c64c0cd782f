/*
 * Sets a borrowed or owned stream to position 0 before the first read.
 */
#include "Conversion/Riff/JucedInputStream.h"

namespace Quindel
{
JucedInputStream::JucedInputStream(juce::InputStream& stream) : mStream(stream)
{
    mStream.setPosition(0);
}

// mOwned is declared before mStream, so it is already filled when dereferenced here; the pointer
// must not be null.
JucedInputStream::JucedInputStream(std::unique_ptr<juce::InputStream> stream)
    : mOwned(std::move(stream)), mStream(*mOwned)
{
    mStream.setPosition(0);
}
} // namespace Quindel
