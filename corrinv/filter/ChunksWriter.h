#pragma once

#include <cstdint>

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// Writes a stream of chunks: each payload is collected in memory first, so that its size
// can lead the chunk without patching the header afterwards.
class ChunksWriter
{
public:
    explicit ChunksWriter(juce::OutputStream& destination);
    virtual ~ChunksWriter() = default;
    ChunksWriter(const ChunksWriter&) = delete;
    ChunksWriter& operator=(const ChunksWriter&) = delete;

    // The emptied payload buffer of the next chunk.
    juce::OutputStream& BeginChunk();
    // Writes magic, id, size and the buffered payload, then empties the buffer.
    void WriteChunk(int32_t id);

private:
    juce::OutputStream& mDestination;
    juce::MemoryOutputStream mPayload;
};

} // namespace Quindel::Processor
