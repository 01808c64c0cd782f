#include "Converters/Corrin/ChunksWriter.h"

#include "Converters/Corrin/ChunkIds.h"

namespace Quindel
{
ChunksWriter::ChunksWriter(juce::OutputStream* stream) : mStream(stream) {}

juce::OutputStream& ChunksWriter::BeginChunk()
{
    mPayload.reset();
    return mPayload;
}

bool ChunksWriter::WriteChunk(int id)
{
    mPayload.flush();
    mStream->writeInt(ChunkIds::kMagic);
    mStream->writeInt(id);
    mStream->writeInt(static_cast<int>(mPayload.getDataSize()));
    const bool written = mStream->write(mPayload.getData(), mPayload.getDataSize());
    mPayload.reset();
    return written;
}
} // namespace Quindel
