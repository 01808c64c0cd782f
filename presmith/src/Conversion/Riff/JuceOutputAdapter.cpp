/*
 * Serves IBStream calls from the JUCE stream that GetOutput returns, with no position kept here.
 * Writes are all or nothing in the count they report, and seeks become absolute targets before the
 * stream moves.
 */
#include "Conversion/Riff/JuceOutputAdapter.h"

#include "Conversion/Riff/JuceInputAdapter.h"

namespace Quindel
{
using namespace Platform;

tresult JuceOutputAdapter::read(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult JuceOutputAdapter::write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    // A negative size would turn into a huge std::size_t, so it is stopped before the cast.
    const bool written = numBytes >= 0 && GetOutput().write(buffer, static_cast<std::size_t>(numBytes));
    if (!written && numBytesWritten != nullptr)
        *numBytesWritten = 0;
    return written ? kResultOk : kResultFalse;
}

tresult JuceOutputAdapter::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    juce::OutputStream& stream = GetOutput();
    std::int64_t target = 0;
    // At position 100, an offset of -4 gives 100 in set mode no meaning but 96 in current mode;
    // other modes return before the stream is touched.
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

tresult JuceOutputAdapter::tell(std::int64_t* position)
{
    return TellPosition(GetOutput().getPosition(), position);
}
} // namespace Quindel
