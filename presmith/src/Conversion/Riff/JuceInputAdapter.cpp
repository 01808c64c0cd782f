/*
 * Serves IBStream calls from the JUCE stream that GetInput returns. No position is kept here: seek
 * turns every mode into an absolute target, and tell asks the stream. Results go to optional
 * pointers, except in tell, which needs one.
 */
#include "Conversion/Riff/JuceInputAdapter.h"

namespace Quindel
{
using namespace Platform;

tresult JuceInputAdapter::read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead)
{
    // A zero or negative request does not reach the stream and counts as 0 bytes read.
    const int count = numBytes > 0 ? GetInput().read(buffer, numBytes) : 0;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    return kResultOk;
}

tresult JuceInputAdapter::write(void*, std::int32_t, std::int32_t*)
{
    return kResultFalse;
}

tresult JuceInputAdapter::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
    juce::InputStream& stream = GetInput();
    std::int64_t target = 0;
    switch (mode)
    {
    case IBStream::kIBSeekSet: target = position; break;
    case IBStream::kIBSeekCur: target = stream.getPosition() + position; break;
    case IBStream::kIBSeekEnd:
    {
        // A stream of unknown length has no end to count from.
        const std::int64_t length = stream.getTotalLength();
        if (length < 0)
            return kResultFalse;
        // Offsets from the end are normally negative: length 100 and position -8 give 92.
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

tresult JuceInputAdapter::tell(std::int64_t* position)
{
    return TellPosition(GetInput().getPosition(), position);
}

// A free function, so that the output adapter's tell can share it.
tresult TellPosition(std::int64_t position, std::int64_t* out)
{
    if (out == nullptr)
        return kResultFalse;
    *out = position;
    return kResultOk;
}
} // namespace Quindel
