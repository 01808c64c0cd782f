#include "CorrinFixtures.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace CorrinFixtures
{
Bytes Int32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    return { static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
             static_cast<uint8_t>(bits >> 24) };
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

int32_t Id(const char (&id)[5])
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(id[0])) << 24
                                | static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 16
                                | static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 8
                                | static_cast<uint32_t>(static_cast<uint8_t>(id[3])));
}

Bytes ChunkWithSize(const char (&id)[5], const Bytes& payload, int32_t size)
{
    return Concat({ Bytes { 0x6B, 0x68, 0x63, 0x61 }, Int32(Id(id)), Int32(size), payload });
}

Bytes Chunk(const char (&id)[5], const Bytes& payload)
{
    return ChunkWithSize(id, payload, static_cast<int32_t>(payload.size()));
}

Bytes Zlib(const Bytes& data)
{
    uLongf length = compressBound(data.size());
    Bytes out(length);
    if (compress(out.data(), &length, data.data(), data.size()) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    out.resize(length);
    return out;
}

Bytes PresetFile(const std::string& xml, int32_t flags, const Bytes& chunks)
{
    const Bytes header = Tag(xml);
    return Concat({ Tag("XML"), Int32(static_cast<int32_t>(header.size())), header, Tag("DATA"), Int32(flags),
                    (flags & 1) != 0 ? Zlib(chunks) : chunks });
}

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
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "corrin-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

Bytes Pairs(const Values& values)
{
    Bytes out;
    for (const auto& [index, value] : values)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        const Bytes pair = Concat({ Int32(static_cast<int32_t>(index)), Int32(static_cast<int32_t>(bits)) });
        out.insert(out.end(), pair.begin(), pair.end());
    }
    return out;
}

Bytes ProgramChunks(const Values& values)
{
    return Concat({ Chunk("info", Concat({ Tag("version"), Int32(2) })), Chunk("prog", Pairs(values)),
                    Chunk("cach", {}), Chunk("end ", {}) });
}

Bytes MultiChunks(const Values& values)
{
    return Concat({ Chunk("info", Concat({ Tag("version"), Int32(2) })), Chunk("mult", Pairs(values)),
                    Chunk("cmul", {}), Chunk("end ", {}) });
}
} // namespace CorrinFixtures
