/*
 * Each chunk takes a BeginChunk, the caller's writes into the returned buffer, then a WriteChunk;
 * an empty payload still yields a 12-byte header.
 */
#include "filter/ChunksWriter.h"

#include "filter/ChunkTags.h"

namespace Quindel::Processor
{

namespace
{
constexpr size_t kInitialPayloadCapacity = 256;
}

ChunksWriter::ChunksWriter(juce::OutputStream& destination)
    : mDestination(destination), mPayload(kInitialPayloadCapacity)
{
}

juce::OutputStream& ChunksWriter::BeginChunk()
{
    // Drops bytes left by a chunk that was begun but never written.
    mPayload.reset();
    return mPayload;
}

void ChunksWriter::WriteChunk(int32_t id)
{
    mPayload.flush();
    const size_t size = mPayload.getDataSize();
    mDestination.writeInt(kChunkMagic);
    mDestination.writeInt(id);
    mDestination.writeInt(static_cast<int>(size));
    mDestination.write(mPayload.getData(), size);
    mPayload.reset();
}

} // namespace Quindel::Processor
