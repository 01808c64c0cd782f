#pragma once

#include <juce_core/juce_core.h>

namespace Quindel
{
// Reads the engine's chunk stream: magic, id, payload size, payload.
class ChunksReader
{
public:
    explicit ChunksReader(juce::InputStream* stream);
    virtual ~ChunksReader() = default;

    // 0 when a whole chunk was read; -1 at the end of the data, on a wrong
    // magic (its four bytes consumed) or a short payload. The payload is
    // appended to the block; what came of a short payload stays there.
    int ReadChunk(int& id, juce::MemoryBlock& payload);

private:
    juce::InputStream* mStream;
};
} // namespace Quindel
