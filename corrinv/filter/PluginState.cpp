/*
 * Writes the instrument's state as a version and three sections, and reads them back in the same
 * order: multi, part 2, part 1. Each section wraps what the content object writes into tagged
 * chunks, and loading passes each payload back to the matching content method. Names and record
 * counts are consumed by position, so Write and Read have to change together.
 */
#include "filter/PluginState.h"

#include "filter/ChunkTags.h"
#include "filter/ChunksReader.h"
#include "filter/ChunksWriter.h"

namespace Quindel::Processor::PluginState
{

namespace
{

const char* const kVersionKey = "version";
constexpr size_t kInitialStateCapacity = 256;

// Has to be the section's first chunk: the reader starts at version 0 and applies a new number
// only to the chunks that follow.
void WriteInfoChunk(ChunksWriter& writer)
{
    juce::OutputStream& payload = writer.BeginChunk();
    payload.writeString(kVersionKey);
    payload.writeInt(kSectionVersion);
    writer.WriteChunk(kTagInfo);
}

// BeginChunk empties the buffer, so the chunk has size 0. It stops the reader right before the
// record count that follows the section.
void WriteEndChunk(ChunksWriter& writer)
{
    writer.BeginChunk();
    writer.WriteChunk(kTagEnd);
}

// Reads one section's chunks up to its 'end ' chunk or the first chunk that cannot be read;
// 'info' sets the version that later chunks are read with, other tags go to handle.
template <typename Handler>
void ReadSectionChunks(juce::InputStream& in, Handler&& handle)
{
    ChunksReader reader(in);
    juce::MemoryBlock block;
    int version = 0;
    for (bool endSeen = false; !endSeen;)
    {
        int32_t tag = 0;
        // An unreadable chunk ends the section without an error; what earlier chunks loaded stays
        // in force.
        if (reader.ReadChunk(tag, block) != 0)
            break;
        // Reads the block's memory in place, so the block must stay unchanged until the handler
        // has returned.
        juce::MemoryInputStream payload(block.getData(), block.getSize(), false);
        if (tag == kTagInfo)
        {
            if (payload.readString() == kVersionKey)
                version = payload.readInt();
        }
        else if (tag == kTagEnd)
        {
            endSeen = true;
        }
        else
        {
            handle(tag, payload, version);
        }
        // ReadChunk appends to the block, so without this the next payload would start with the
        // bytes of this one.
        block.setSize(0);
    }
}

} // namespace

void Write(IPluginStateContent& content, float version, juce::OutputStream& out)
{
    out.writeFloat(version);
    out.writeString("MULTI");
    SaveMulti(content, out);
    out.writeInt(0);
    out.writeString("UPPER");
    SavePart(content, 2, out);
    out.writeInt(0);
    out.writeString("LOWER");
    SavePart(content, 1, out);
    out.writeInt(0);
    out.flush();
}

void WriteBlock(IPluginStateContent& content, float version, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream out(kInitialStateCapacity);
    Write(content, version, out);
    // copyFrom does not grow a block, so the size is set first. It also trims old content: a
    // 1000-byte block that receives a 300-byte state ends at 300.
    destination.setSize(out.getDataSize(), true);
    destination.copyFrom(out.getData(), 0, out.getDataSize());
}

float ReadBlock(IPluginStateContent& content, const void* data, int size)
{
    // A negative size would become a huge length in the cast, so it is read as an empty stream,
    // like null data.
    juce::MemoryInputStream in(data, static_cast<size_t>(data != nullptr && size > 0 ? size : 0), false);
    return Read(content, in);
}

float Read(IPluginStateContent& content, juce::InputStream& in)
{
    const float version = in.readFloat();
    in.readString();
    LoadMulti(content, in);
    SkipSectionRecords(in);
    in.readString();
    LoadPart(content, 2, in);
    SkipSectionRecords(in);
    in.readString();
    LoadPart(content, 1, in);
    SkipSectionRecords(in);
    // Write stops after the third record count, so its own blocks are exhausted here. If more
    // bytes follow, one further number is read and dropped.
    if (!in.isExhausted())
        in.readInt();
    return version;
}

void SaveMulti(IPluginStateContent& content, juce::OutputStream& out)
{
    ChunksWriter writer(out);
    WriteInfoChunk(writer);
    content.WriteMultiModules(writer.BeginChunk());
    writer.WriteChunk(kTagMult);
    content.WriteMultiValues(writer.BeginChunk());
    writer.WriteChunk(kTagCmul);
    WriteEndChunk(writer);
}

void SavePart(IPluginStateContent& content, int part, juce::OutputStream& out)
{
    ChunksWriter writer(out);
    WriteInfoChunk(writer);
    content.WritePartProgram(part, writer.BeginChunk());
    writer.WriteChunk(kTagProg);
    // Programs are addressed by part number and values by table index, so part 2 writes the values
    // of index 1.
    content.WritePartValues(part - 1, writer.BeginChunk());
    writer.WriteChunk(kTagCach);
    WriteEndChunk(writer);
}

void LoadMulti(IPluginStateContent& content, juce::InputStream& in)
{
    ReadSectionChunks(in,
                      [&content](int32_t tag, juce::InputStream& payload, int version)
                      {
                          if (tag == kTagMult)
                              content.ReadMultiModules(payload);
                          else if (tag == kTagCmul)
                              content.ReadMultiValues(payload, version);
                      });
    // Runs once after the whole section, even when no chunk could be read.
    content.ReapplyPlayMode();
}

void LoadPart(IPluginStateContent& content, int part, juce::InputStream& in)
{
    ReadSectionChunks(in,
                      [&content, part](int32_t tag, juce::InputStream& payload, int version)
                      {
                          if (tag == kTagProg)
                              content.ReadPartProgram(part, payload);
                          else if (tag == kTagCach)
                              content.ReadPartValues(part - 1, payload, version);
                      });
    // Both calls wait until program and values are read, and they run even if the section broke
    // off early.
    content.SendMultModule();
    content.ReapplyPlayMode();
}

// A record is a number, a string, and a count followed by that many strings. A count of zero or
// less skips nothing beyond the count itself.
void SkipSectionRecords(juce::InputStream& in)
{
    // Past the end every number reads as 0, so a corrupt count must not drive the loop alone.
    for (int32_t count = in.readInt(); count > 0 && !in.isExhausted(); --count)
    {
        in.readInt();
        in.readString();
        for (int32_t strings = in.readInt(); strings > 0 && !in.isExhausted(); --strings)
            in.readString();
    }
}

} // namespace Quindel::Processor::PluginState
