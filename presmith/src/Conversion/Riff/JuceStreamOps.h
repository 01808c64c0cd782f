#pragma once

#include "platform/IBStream.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
// Stream moves and writes shared by the adapters over JUCE streams. Seeking from the end
// of a stream whose length is unknown answers the false result and moves
// nothing, since there is no end to count from.
Platform::tresult SeekJuceInput(juce::InputStream& stream, std::int64_t position, std::int32_t mode,
                                std::int64_t* result);
// Modes 0 and 1 only.
Platform::tresult SeekJuceOutput(juce::OutputStream& stream, std::int64_t position, std::int32_t mode,
                                 std::int64_t* result);
// Writes to a JUCE output stream; a write the stream refuses reports 0 bytes
// written, so that callers counting bytes see the failure.
Platform::tresult WriteCounted(juce::OutputStream& stream, const void* buffer, std::int32_t numBytes,
                               std::int32_t* numBytesWritten);
Platform::tresult TellPosition(std::int64_t position, std::int64_t* out);
} // namespace Quindel
