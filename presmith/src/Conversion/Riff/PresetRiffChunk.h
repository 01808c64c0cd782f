#pragma once

#include "Conversion/Riff/RiffChunk.h"

namespace Quindel
{
inline constexpr RiffChunkId kPlainFormId{'P', 'L', 'A', 'I'};
inline constexpr RiffChunkId kZippedFormId{'Z', 'I', 'P', 'P'};
inline constexpr RiffChunkId kCryptedFormId{'C', 'R', 'Y', 'P'};
inline constexpr RiffChunkId kZippedCryptedFormId{'Z', 'I', 'Y', 'P'};

// A chunk of an old preset file: a container with the form type "ZIPP",
// "ZIYP" or "CRYP" holds packed children, read and written through the packed
// streams. After loading, every packed container reports "ZIPP".
class PresetRiffChunk : public RiffChunk
{
public:
    using RiffChunk::RiffChunk;

    std::unique_ptr<RiffChunk> CreateChild() const override;
    bool HasChildren() const override;
    bool IsPacked() const override;
    void LoadPacked(Platform::IBStream& stream, std::int32_t depth, std::int64_t byteCount) override;
    void SavePacked(Platform::IBStream& stream) const override;

    // Loads the root, which must be a "RIFF" chunk; a null stream fails with
    // code 1, another root with code 2.
    void LoadFile(Platform::IBStream* stream, std::int32_t depth);
    // The first direct "PLAI" child, else "CRYP", "ZIPP", "ZIYP"; or null.
    PresetRiffChunk* FindPresetChunk() const;
    PresetRiffChunk* FindPresetChild(const RiffChunkId& id, bool deep) const;
    PresetRiffChunk* FindPresetChild(const char* id, bool deep) const;
    // The payload from byte 4 on, or null when it holds no more than 4 bytes.
    const std::uint8_t* GetValueData() const;
    // Number of payload bytes from byte 4 on (0 when GetValueData is null).
    std::int32_t GetValueSize() const;
    // Appends an owned "LIST" with the form type "PLAI", "ZIPP", "CRYP" or
    // "ZIYP" (compressed, second flag) and returns it.
    PresetRiffChunk* AddPresetChunk(bool compressed, bool secondFlag);

    std::int32_t GetContentSize() const;
    // The first 4 payload bytes in machine order (0 without them).
    std::uint32_t GetHeaderNumber() const;
    bool IsCrypted() const;
    std::uint32_t GetIdNumber() const;
    void SetIdNumber(std::uint32_t number);

    static std::uint32_t ReadBigEndian32(const std::uint8_t* bytes);
    static void WriteBigEndian32(std::uint8_t* bytes, std::uint32_t value);
};
} // namespace Quindel
