/*
 * Builds preset files from nested byte vectors and takes engine states apart again. Small writers
 * for words, text and chunks are joined into value chunks and those into a whole file, so a change
 * in a small writer reaches each layout above it. The engine wrapper goes the other way: it sets
 * parameters on a loaded engine, asks for its state and cuts that into three chunk streams.
 */
#include "CorrinFixtures.h"

#include "TestSupport/FileBytes.h"
#include "corrinv/IProcessorFactory.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace CorrinFixtures
{
// Lowest byte first, whatever the host's order: 258 gives 02 01 00 00. The unsigned copy keeps the
// shifts well defined for negative values.
Bytes Int32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Tag(const std::string& text)
{
    Bytes out = Text(text);
    out.push_back(0);
    return out;
}

// The first character lands in the highest byte, so "prog" is 0x70726F67 and Int32 writes it back
// to front. The uint8_t casts stop a signed char from filling the higher bytes with ones.
int32_t Id(const char (&id)[5])
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(id[0])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(id[3])));
}

Bytes ChunkWithSize(const char (&id)[5], const Bytes& payload, int32_t size)
{
    return Concat({Bytes{0x6B, 0x68, 0x63, 0x61}, Int32(Id(id)), Int32(size), payload});
}

Bytes Chunk(const char (&id)[5], const Bytes& payload)
{
    return ChunkWithSize(id, payload, static_cast<int32_t>(payload.size()));
}

Bytes Zlib(const Bytes& data)
{
    // compress takes the buffer's capacity in length and returns the used size there, hence the
    // resize after it.
    uLongf length = compressBound(data.size());
    Bytes out(length);
    if (compress(out.data(), &length, data.data(), data.size()) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    out.resize(length);
    return out;
}

Bytes PresetFile(const std::string& xml, int32_t flags, const Bytes& chunks)
{
    // The stored length counts the zero byte: "<a/>" gives 5. The data block has no length of its
    // own and runs to the end of the file.
    const Bytes header = Tag(xml);
    return Concat({Tag("XML"), Int32(static_cast<int32_t>(header.size())), header, Tag("DATA"), Int32(flags),
                   (flags & 1) != 0 ? Zlib(chunks) : chunks});
}

// Names and values go in without escaping, so they must not contain quotes, < or &. The vector
// keeps their order and repeated names.
std::string PresetXml(const std::string& kind, const std::string& presetIdAttributes,
                      const std::vector<std::pair<std::string, std::string>>& attributes)
{
    std::string xml = "<" + kind + "><PresetId " + presetIdAttributes + "/>";
    for (const auto& [name, value] : attributes)
        xml += "<PresetAttributes " + name + "=\"" + value + "\"/>";
    return xml + "</" + kind + ">";
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    Quindel::Testing::WriteFile(path.string(), std::string(bytes.begin(), bytes.end()));
}

// Eight bytes a pair, the float as its raw bits: {12, 0.5f} gives 0C 00 00 00 00 00 00 3F.
Bytes Pairs(const Values& values)
{
    Bytes out;
    for (const auto& [index, value] : values)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        const Bytes pair = Concat({Int32(static_cast<int32_t>(index)), Int32(static_cast<int32_t>(bits))});
        out.insert(out.end(), pair.begin(), pair.end());
    }
    return out;
}

Bytes ProgramChunks(const Values& values)
{
    return Concat({Chunk("info", Concat({Tag("version"), Int32(2)})), Chunk("prog", Pairs(values)), Chunk("cach", {}),
                   Chunk("end ", {})});
}

Bytes MultiChunks(const Values& values)
{
    return Concat({Chunk("info", Concat({Tag("version"), Int32(2)})), Chunk("mult", Pairs(values)), Chunk("cmul", {}),
                   Chunk("end ", {})});
}

namespace
{
int32_t ReadInt32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<size_t>(i));
    return static_cast<int32_t>(value);
}

} // namespace

std::vector<Bytes> StateSections(const std::vector<uint8_t>& state)
{
    constexpr int32_t kEndTag = 0x656E6420;
    std::vector<Bytes> sections;
    // Skips the version word. A 17-character name then fills offsets 4 to 20 and its zero byte
    // sits at 21, so the first chunk starts at 22. Reads go through at(), so a state that is cut
    // short throws.
    size_t at = 4;
    for (int section = 0; section < 3; ++section)
    {
        while (state.at(at) != 0)
            ++at;
        const size_t start = ++at;
        int32_t tag = 0;
        while (tag != kEndTag)
        {
            // The id follows four magic bytes and the size follows the id. The end chunk is
            // stepped over before the loop stops, so it belongs to the section.
            tag = ReadInt32(state, at + 4);
            at += 12 + static_cast<size_t>(ReadInt32(state, at + 8));
        }
        sections.emplace_back(state.begin() + static_cast<std::ptrdiff_t>(start),
                              state.begin() + static_cast<std::ptrdiff_t>(at));
        at += 4; // no records follow
    }
    return sections;
}

EngineStateMaker::EngineStateMaker(const std::string& libraryPath)
{
    if (!mLibrary.LoadLibrary(libraryPath.c_str()))
        throw std::runtime_error("cannot load the engine library " + libraryPath);
    const auto getFactory = mLibrary.GetFunction<Quindel::Processor::GetProcessorFactoryFunction>(
        Quindel::Processor::kGetProcessorFactoryName);
    if (!getFactory)
        throw std::runtime_error("no processor factory in " + libraryPath);
    const std::unique_ptr<Quindel::Processor::IProcessorFactory> factory(getFactory());
    mEngine.reset(factory->CreateProcessor());
    mEngine->Initialize(nullptr);
}

// mEngine is declared after mLibrary and is therefore destroyed first, before the library its code
// comes from.
EngineStateMaker::~EngineStateMaker() = default;

void EngineStateMaker::Set(uint32_t index, float value)
{
    mEngine->SetParameter(index, value);
}

Bytes EngineStateMaker::MultiChunks()
{
    return Sections().at(0);
}

Bytes EngineStateMaker::PartOneChunks()
{
    return Sections().at(2);
}

std::vector<Bytes> EngineStateMaker::Sections()
{
    // The first call, without a buffer, gives the size; the second fills a buffer of that size. No
    // parameter may be set in between.
    uint32_t size = 0;
    mEngine->GetState(nullptr, &size);
    std::vector<uint8_t> state(size);
    mEngine->GetState(state.data(), &size);
    return StateSections(state);
}
} // namespace CorrinFixtures
