#include "Converters/Corrin/ChunksReader.h"

#include "Converters/Corrin/ChunkIds.h"

namespace Quindel
{
ChunksReader::ChunksReader(juce::InputStream* stream) : mStream(stream) {}

int ChunksReader::ReadChunk(int& id, juce::MemoryBlock& payload)
{
    if (mStream->isExhausted())
        return -1;
    if (mStream->readInt() != ChunkIds::kMagic)
        return -1;
    id = mStream->readInt();
    const int size = mStream->readInt();
    // Appends only what the stream holds: a size from the file never
    // allocates on its own. A negative size reads to the end.
    const size_t read = mStream->readIntoMemoryBlock(payload, size < 0 ? -1 : static_cast<ssize_t>(size));
    return size >= 0 && read == static_cast<size_t>(size) ? 0 : -1;
}
} // namespace Quindel
