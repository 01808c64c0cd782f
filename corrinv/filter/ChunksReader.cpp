#include "filter/ChunksReader.h"

#include <algorithm>
#include <cstdio>

#include "filter/ChunkTags.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kPieceBytes = 4096;

// Appends up to count bytes (all that remain when count is negative) in bounded pieces, so
// that a size field never reserves more memory than the stream really holds.
int64_t AppendFromStream(juce::InputStream& source, juce::MemoryBlock& block, int64_t count)
{
    char piece[kPieceBytes];
    int64_t appended = 0;
    while ((count < 0 || appended < count) && !source.isExhausted())
    {
        const int64_t wanted = count < 0 ? kPieceBytes : std::min<int64_t>(kPieceBytes, count - appended);
        const int got = source.read(piece, static_cast<int>(wanted));
        if (got <= 0)
            break;
        block.append(piece, static_cast<size_t>(got));
        appended += got;
    }
    return appended;
}

} // namespace

ChunksReader::ChunksReader(juce::InputStream& source) : mSource(source) {}

int ChunksReader::ReadChunk(int32_t& id, juce::MemoryBlock& payload)
{
    if (mSource.isExhausted())
        return -1;
    const int32_t magic = mSource.readInt();
    if (magic != kChunkMagic)
    {
        std::printf("Chunk Reader : not a chunk %X != %X\n", static_cast<unsigned>(magic),
                    static_cast<unsigned>(kChunkMagic));
        return -1;
    }
    id = mSource.readInt();
    const int32_t size = mSource.readInt();
    if (size < 0)
    {
        AppendFromStream(mSource, payload, -1);
        return -1;
    }
    return AppendFromStream(mSource, payload, size) == size ? 0 : -1;
}

} // namespace Quindel::Processor
