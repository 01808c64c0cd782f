/*
 * Turns JUCE input calls into calls on the borrowed IBStream, which alone holds the position.
 */
#include "Conversion/Riff/IBInputStreamWrapper.h"

namespace Quindel
{
using namespace Platform;

juce::int64 IBInputStreamWrapper::getTotalLength()
{
    // In JUCE, -1 means that the length is unknown.
    return -1;
}

bool IBInputStreamWrapper::isExhausted()
{
    std::uint8_t byte = 0;
    std::int32_t count = 0;
    const tresult result = mStream.read(&byte, 1, &count);
    if (count < 1)
        return true;
    // The test consumed a byte, so it steps back to let the next read deliver it.
    mStream.seek(-1, IBStream::kIBSeekCur, nullptr);
    return result != kResultOk;
}

int IBInputStreamWrapper::read(void* destination, int count)
{
    std::int32_t numRead = 0;
    // A failed read counts as 0 bytes, whatever numRead holds.
    if (mStream.read(destination, count, &numRead) != kResultOk)
        return 0;
    return numRead;
}

juce::int64 IBInputStreamWrapper::getPosition()
{
    std::int64_t position = 0;
    mStream.tell(&position);
    return position;
}

bool IBInputStreamWrapper::setPosition(juce::int64 position)
{
    return mStream.seek(position, IBStream::kIBSeekSet, nullptr) == kResultOk;
}
} // namespace Quindel
