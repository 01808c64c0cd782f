/*
 * Adds packed forms to a RIFF chunk: their children pass through a CryZip stream instead of being
 * read or written directly. The chunk's id picks the form, and LoadPacked derives both stream
 * flags from it. Saving does not look at the id but always compresses, which is why loading ends
 * by setting the id to match. For a chunk with plain data, the accessors treat the first 4 bytes
 * as a number and the rest as the value.
 */
#include "Conversion/Riff/PresetRiffChunk.h"

#include "Conversion/PresetExceptions.h"
#include "Conversion/Riff/VarnetGzipCryptStreamFactory.h"

#include <cstring>

namespace Quindel
{
using namespace Platform;

std::unique_ptr<RiffChunk> PresetRiffChunk::CreateChild() const
{
    return std::make_unique<PresetRiffChunk>();
}

bool PresetRiffChunk::HasChildren() const
{
    return !IsPacked();
}

bool PresetRiffChunk::IsPacked() const
{
    const RiffChunkId& id = GetId();
    return id == kZippedFormId || id == kCryptedFormId || id == kZippedCryptedFormId;
}

void PresetRiffChunk::LoadPacked(IBStream& stream, std::int32_t depth, std::int64_t byteCount)
{
    const RiffChunkId& id = GetId();
    const bool compressed = id == kZippedFormId || id == kZippedCryptedFormId;
    const bool secondFlag = id == kCryptedFormId || id == kZippedCryptedFormId;
    VarnetGzipCryptStreamFactory& factory = VarnetGzipCryptStreamFactory::GetInstance();
    std::unique_ptr<CryZipInputStream> packed = factory.CreateInputStream(stream, compressed, secondFlag);
    const std::int64_t left = LoadChildren(*packed, depth, byteCount);
    factory.DestroyInputStream(std::move(packed));
    // The children must use up byteCount exactly; anything left over is refused with code 6.
    if (left != 0)
        throw ECantLoadInvalidData(6);
    // SavePacked writes the zipped form without the second flag, so the id is set to that form
    // whichever was loaded. IsCrypted answers false from here on.
    SetId(&kZippedFormId);
}

void PresetRiffChunk::SavePacked(IBStream& stream) const
{
    VarnetGzipCryptStreamFactory& factory = VarnetGzipCryptStreamFactory::GetInstance();
    std::unique_ptr<CryZipOutputStream> packed = factory.CreateOutputStream(stream, true, false);
    for (const auto& child : GetChildren())
        child->Save(*packed);
    // Compressed data is complete only once the stream is destroyed, so it is handed back after
    // the last child.
    factory.DestroyOutputStream(std::move(packed));
}

void PresetRiffChunk::LoadFile(IBStream* stream, std::int32_t depth)
{
    if (stream == nullptr)
        throw ECantLoadInvalidData(1);
    Load(*stream, depth);
    // This is checked after loading, so the chunk has already been filled when code 2 is thrown.
    if (!IsRiff())
        throw ECantLoadInvalidData(2);
}

PresetRiffChunk* PresetRiffChunk::FindPresetChunk() const
{
    // The order is a preference: a plain form is taken before a zipped one, wherever they stand
    // among the children.
    for (const RiffChunkId& id : {kPlainFormId, kCryptedFormId, kZippedFormId, kZippedCryptedFormId})
        if (PresetRiffChunk* found = FindPresetChild(id, false))
            return found;
    return nullptr;
}

PresetRiffChunk* PresetRiffChunk::FindPresetChild(const RiffChunkId& id, bool deep) const
{
    // A child of another chunk class gives null, so callers have to test the result.
    return dynamic_cast<PresetRiffChunk*>(FindChild(id, deep));
}

PresetRiffChunk* PresetRiffChunk::FindPresetChild(const char* id, bool deep) const
{
    return FindPresetChild(RiffChunkId::FromChars(id), deep);
}

const std::uint8_t* PresetRiffChunk::GetValueData() const
{
    // Exactly 4 bytes hold the number but no value, which gives null and size 0; 10 bytes give a
    // value of 6.
    return GetSize() > 4 && GetData() != nullptr ? GetData() + 4 : nullptr;
}

std::int32_t PresetRiffChunk::GetValueSize() const
{
    return GetValueData() != nullptr ? GetSize() - 4 : 0;
}

PresetRiffChunk* PresetRiffChunk::AddPresetChunk(bool compressed, bool secondFlag)
{
    const RiffChunkId& form =
        compressed ? (secondFlag ? kZippedCryptedFormId : kZippedFormId) : (secondFlag ? kCryptedFormId : kPlainFormId);
    auto chunk = std::make_unique<PresetRiffChunk>(&form);
    chunk->MakeList();
    // The pointer is taken before the move empties chunk; the parent owns the new chunk
    // afterwards.
    PresetRiffChunk* added = chunk.get();
    AddChild(std::move(chunk));
    return added;
}

std::int32_t PresetRiffChunk::GetContentSize() const
{
    return GetTotalSize() - 12;
}

std::uint32_t PresetRiffChunk::GetHeaderNumber() const
{
    // Data shorter than 4 bytes gives 0. The copy uses the machine's byte order and needs no
    // alignment.
    std::uint32_t number = 0;
    if (GetSize() >= 4 && GetData() != nullptr)
        std::memcpy(&number, GetData(), sizeof number);
    return number;
}

bool PresetRiffChunk::IsCrypted() const
{
    return GetId() == kCryptedFormId || GetId() == kZippedCryptedFormId;
}

std::uint32_t PresetRiffChunk::GetIdNumber() const
{
    return GetId().ToNumber();
}

void PresetRiffChunk::SetIdNumber(std::uint32_t number)
{
    const RiffChunkId id = RiffChunkId::FromNumber(number);
    SetId(&id);
}

std::uint32_t PresetRiffChunk::ReadBigEndian32(const std::uint8_t* bytes)
{
    return RiffChunkId::FromChars(reinterpret_cast<const char*>(bytes)).ToNumber();
}

// The caller provides room for 4 bytes.
void PresetRiffChunk::WriteBigEndian32(std::uint8_t* bytes, std::uint32_t value)
{
    std::memcpy(bytes, RiffChunkId::FromNumber(value).Bytes(), 4);
}
} // namespace Quindel
