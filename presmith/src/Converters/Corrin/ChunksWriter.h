#pragma once

#include <juce_core/juce_core.h>

namespace Quindel
{
// Writes chunks in the engine's chunk stream format.
class ChunksWriter
{
public:
    explicit ChunksWriter(juce::OutputStream* stream);
    virtual ~ChunksWriter() = default;

    // Empties the payload buffer and hands it out for the chunk's payload.
    juce::OutputStream& BeginChunk();
    // Writes one chunk from the buffer, then empties it; the result is that
    // of writing the payload bytes.
    bool WriteChunk(int id);

private:
    juce::OutputStream* mStream;
    juce::MemoryOutputStream mPayload;
};
} // namespace Quindel
