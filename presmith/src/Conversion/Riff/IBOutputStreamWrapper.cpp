/*
 * Passes JUCE output calls to the borrowed IBStream and turns its result codes into JUCE's return
 * values.
 */
#include "Conversion/Riff/IBOutputStreamWrapper.h"

#include <limits>

namespace Quindel
{
using namespace Platform;

bool IBOutputStreamWrapper::setPosition(juce::int64 position)
{
    return mStream.seek(position, IBStream::kIBSeekSet, nullptr) == kResultOk;
}

juce::int64 IBOutputStreamWrapper::getPosition()
{
    std::int64_t position = 0;
    return mStream.tell(&position) == kResultOk ? position : 0;
}

bool IBOutputStreamWrapper::write(const void* data, size_t count)
{
    // IBStream sizes are signed 32-bit, so a block above 2147483647 bytes is refused before the
    // cast.
    if (count > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    const auto size = static_cast<std::int32_t>(count);
    std::int32_t written = 0;
    // A short write is a failure too, though part of the data may already be written.
    return mStream.write(const_cast<void*>(data), size, &written) == kResultOk && written == size;
}
} // namespace Quindel
