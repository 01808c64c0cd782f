#pragma once

#include <cstdint>

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// Reads a stream of chunks one at a time; the payload of each is appended to a block.
class ChunksReader
{
public:
    explicit ChunksReader(juce::InputStream& source);
    virtual ~ChunksReader() = default;
    ChunksReader(const ChunksReader&) = delete;
    ChunksReader& operator=(const ChunksReader&) = delete;

    // 0 when a whole chunk was read, -1 at the end of the stream, on a wrong magic or a
    // payload cut short (whose bytes stay in payload).
    int ReadChunk(int32_t& id, juce::MemoryBlock& payload);

private:
    juce::InputStream& mSource;
};

} // namespace Quindel::Processor
