/*
 * Holds the seek, write and tell steps for JUCE streams as free functions that take the stream as
 * an argument. Both seeks first work out an absolute target and only then move the stream, so a
 * refused mode leaves position and result as they were. The pointers for a seek's result and a
 * write's count may be null, but TellPosition answers the false result without one.
 */
#include "Conversion/Riff/JuceStreamOps.h"

namespace Quindel
{
using namespace Platform;

tresult SeekJuceInput(juce::InputStream& stream, std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    std::int64_t target = 0;
    switch (mode)
    {
    case IBStream::kIBSeekSet: target = position; break;
    // Relative to the present position: at 100, an offset of -4 gives 96.
    case IBStream::kIBSeekCur: target = stream.getPosition() + position; break;
    case IBStream::kIBSeekEnd:
    {
        const std::int64_t length = stream.getTotalLength();
        // JUCE reports an unknown length as a negative number, which must not enter the sum below.
        if (length < 0)
            return kResultFalse;
        target = length + position;
        break;
    }
    default: return kResultFalse;
    }
    stream.setPosition(target);
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult SeekJuceOutput(juce::OutputStream& stream, std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    std::int64_t target = 0;
    if (mode == IBStream::kIBSeekSet)
        target = position;
    else if (mode == IBStream::kIBSeekCur)
        target = stream.getPosition() + position;
    else
        return kResultFalse;
    stream.setPosition(target);
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult WriteCounted(juce::OutputStream& stream, const void* buffer, std::int32_t numBytes,
                     std::int32_t* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    // The sign is tested first, since a negative count would become a huge size in the cast.
    const bool written = numBytes >= 0 && stream.write(buffer, static_cast<std::size_t>(numBytes));
    if (!written && numBytesWritten != nullptr)
        *numBytesWritten = 0;
    return written ? kResultOk : kResultFalse;
}

tresult TellPosition(std::int64_t position, std::int64_t* out)
{
    if (out == nullptr)
        return kResultFalse;
    *out = position;
    return kResultOk;
}
} // namespace Quindel
