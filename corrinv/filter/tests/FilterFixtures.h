/*
 * Lets tests save and load a filter's state and inspect the saved bytes independently of the code
 * that wrote them. StateFilter owns a program and a RecordTable, lends both to its base class, and
 * hands them through a ProgramStateContent to PluginState, which writes or reads the block.
 * RecordTable turns cached parameter values into records of index, id and value, and logs how it
 * was called. ParseLayout walks a saved block and reports offsets, which tests pass to Spliced to
 * cut or replace bytes.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"
#include "filter/PluginState.h"
#include "filter/ProgramStateContent.h"
#include "filter/QuindelAudioFilter.h"
#include "mapping/ParameterMapping.h"

namespace Quindel::Processor::test
{

// The bytes a stream or a block holds.
inline std::vector<uint8_t> BytesOf(const juce::MemoryOutputStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getDataSize());
}

// The bytes are copied, so a test may pass a temporary block and keep the result after it is gone.
inline std::vector<uint8_t> BytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return std::vector<uint8_t>(data, data + block.getSize());
}

constexpr int kTableCount = 1030;
// The two parts fill the table first, part 0 at 0-91 and part 1 at 92-183, so the multi indices
// begin at 2 * 92 = 184.
constexpr int kFirstMultiIndex = 184;
constexpr int kMultiIndexCount = 27;
constexpr int kPartIndexCount = 92;

// A parameter table without mappers whose value records carry the cached values of the
// multi indices 184-210 and of each part's indices 0-91 ("M<index>" and "P<part-relative>").
class RecordTable : public ParameterMapping
{
public:
    RecordTable(corrinv::CorrinKernelProgram* program, MapperManagerListener* listener)
        : ParameterMapping(program, listener, kTableCount)
    {
        // Inside a constructor this virtual call resolves to the override below, not to one in a
        // further derived class.
        CreateMappers();
    }

    void CreateMappers() override {}

    // Multi records carry the absolute table index: index 190 is written as the int 190, the
    // string "M190" and the cached float.
    void WriteMultiValues(juce::OutputStream& out)
    {
        for (int index = kFirstMultiIndex; index < kFirstMultiIndex + kMultiIndexCount; ++index)
            WriteRecord(out, index, "M" + juce::String(index), index);
    }

    void ReadMultiValues(juce::InputStream& in)
    {
        // All three fields are read before the record is judged, so one with a foreign index or id
        // is dropped and the next still starts at its own index.
        while (!in.isExhausted())
        {
            const int index = in.readInt();
            const juce::String id = in.readString();
            const float value = in.readFloat();
            if (index >= kFirstMultiIndex && index < kFirstMultiIndex + kMultiIndexCount &&
                id == "M" + juce::String(index))
                StoreCachedValue(index, value);
        }
    }

    // Part records carry the part-relative index, so both parts write the same ids: table index 97
    // is k = 5 of part 1 and is written as "P5".
    void WritePartValues(int part, juce::OutputStream& out)
    {
        for (int k = 0; k < kPartIndexCount; ++k)
            WriteRecord(out, k, "P" + juce::String(k), k + kPartIndexCount * part);
    }

    void ReadPartValues(int part, juce::InputStream& in, int version)
    {
        // The version is logged and the hook run before the first record, so both happen even when
        // the stream is empty.
        partVersions.push_back(version);
        if (duringPartRead)
            duringPartRead();
        while (!in.isExhausted())
        {
            const int k = in.readInt();
            const juce::String id = in.readString();
            const float value = in.readFloat();
            if (k >= 0 && k < kPartIndexCount && id == "P" + juce::String(k))
                NotifyValue(k + kPartIndexCount * part, value);
        }
    }

    // Only counts the calls, so that a test can check how often a load asks for it.
    void ReapplyPlayMode() { ++reapplyCount; }

    std::vector<int> partVersions;
    int reapplyCount = 0;
    // Optional hook; left empty, it is skipped.
    std::function<void()> duringPartRead;

private:
    void WriteRecord(juce::OutputStream& out, int index, const juce::String& id, int tableIndex)
    {
        out.writeInt(index);
        out.writeString(id);
        out.writeFloat(GetCachedValue(tableIndex));
    }
};

// An audio filter on the Corrin kernel and program model with the record table; its state
// operations are the plugin state's.
class StateFilter : public QuindelAudioFilter
{
public:
    // Initialize can be called here because the base is already constructed, so virtual calls
    // reach this class's overrides.
    StateFilter() : QuindelAudioFilter(kTableCount) { Initialize(); }

    ~StateFilter() override
    {
        // The base class holds borrowed pointers. Members are destroyed after this body but before
        // the base destructor, which would otherwise see dangling pointers.
        mParameters = nullptr;
        mProgram = nullptr;
    }

    corrinv::SoftwareKernel* CreateKernel() override { return new corrinv::CorrinVKernel(); }

    bool Initialize() override
    {
        // The order matters: the program is built on GetKernel() after the base has initialised,
        // and the table is built on the program.
        QuindelAudioFilter::Initialize();
        program = std::make_unique<corrinv::CorrinKernelProgram>(GetKernel());
        mProgram = program.get();
        program->Initialize();
        table = std::make_unique<RecordTable>(program.get(), this);
        mParameters = table.get();
        return true;
    }

    juce::MemoryBlock GetState(float version = 0.0f)
    {
        ProgramStateContent<RecordTable> content(*this, *program, *table);
        juce::MemoryBlock block;
        PluginState::WriteBlock(content, version, block);
        return block;
    }

    float SetState(const void* data, size_t size)
    {
        ProgramStateContent<RecordTable> content(*this, *program, *table);
        // The loading flag is held for the whole read and cleared before returning, whatever
        // version comes back.
        SetLoading(true);
        const float version = PluginState::ReadBlock(content, data, static_cast<int>(size));
        SetLoading(false);
        return version;
    }

    float SetState(const juce::MemoryBlock& block) { return SetState(block.getData(), block.getSize()); }

    std::unique_ptr<corrinv::CorrinKernelProgram> program;
    // Declared after the program so that it is destroyed first, since it was constructed with a
    // pointer to it.
    std::unique_ptr<RecordTable> table;
};

// The layout of a state, walked byte by byte without the chunk classes.
struct StateLayout
{
    struct Section
    {
        juce::String name;
        std::vector<int32_t> tags;
        // Offsets count from the start of the block. The chunks start just after the name's zero
        // byte, and the count just after the end chunk.
        size_t nameStart = 0;
        size_t chunksStart = 0;
        size_t countStart = 0;
        int32_t count = -1;
    };
    bool complete = false;
    float version = 0.0f;
    std::vector<Section> sections;
    size_t end = 0;
};

// Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
// overflow a signed int. The bytes 6B 68 63 61 give 0x6163686B.
inline int32_t LittleEndianInt(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

// Expects a 4-byte version, then three sections, each a zero-terminated name, chunks up to the end
// chunk, and a 4-byte count. On a mismatch it returns early with complete still false and only the
// fully walked sections listed.
inline StateLayout ParseLayout(const juce::MemoryBlock& block)
{
    StateLayout layout;
    const auto* bytes = static_cast<const uint8_t*>(block.getData());
    const size_t size = block.getSize();
    size_t at = 0;
    if (size < 4)
        return layout;
    std::memcpy(&layout.version, bytes, 4);
    at = 4;
    for (int s = 0; s < 3; ++s)
    {
        StateLayout::Section section;
        section.nameStart = at;
        while (at < size && bytes[at] != 0)
            section.name += static_cast<char>(bytes[at++]);
        // Tells a found terminator from the end of the block, and steps over the terminator in the
        // same move.
        if (at++ >= size)
            return layout;
        section.chunksStart = at;
        for (;;)
        {
            if (at + 12 > size || LittleEndianInt(bytes + at) != 0x6163686B)
                return layout;
            const int32_t tag = LittleEndianInt(bytes + at + 4);
            const int32_t length = LittleEndianInt(bytes + at + 8);
            // A chunk is a 12-byte header of magic, tag and length, then its payload; a length of
            // 12 moves on by 24 bytes.
            at += 12 + static_cast<size_t>(length);
            section.tags.push_back(tag);
            if (tag == 0x656E6420)
                break;
        }
        section.countStart = at;
        if (at + 4 > size)
            return layout;
        section.count = LittleEndianInt(bytes + at);
        at += 4;
        layout.sections.push_back(section);
    }
    layout.end = at;
    layout.complete = true;
    return layout;
}

// Works on a copy, so the source block and offsets taken from it stay valid. Offsets behind the
// splice shift in the result when the two lengths differ.
inline juce::MemoryBlock Spliced(const juce::MemoryBlock& block, size_t start, size_t length, const void* insert,
                                 size_t insertLength)
{
    juce::MemoryBlock result(block);
    result.removeSection(start, length);
    result.insert(insert, insertLength, start);
    return result;
}

} // namespace Quindel::Processor::test
