#pragma once

#include "Conversion/Riff/RiffChunkId.h"
#include "platform/IBStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quindel
{
// An in-memory tree of RIFF chunks: a leaf holds a payload, a "RIFF" or
// "LIST" container a form type and child chunks. Children and payload are
// owned only when mOwnsContent is set (always after a load), else borrowed.
class RiffChunk
{
public:
    explicit RiffChunk(const RiffChunkId* id = nullptr);
    RiffChunk(const RiffChunk&) = delete;
    RiffChunk& operator=(const RiffChunk&) = delete;
    virtual ~RiffChunk();

    // A new empty chunk of the same class.
    virtual std::unique_ptr<RiffChunk> CreateChild() const;
    // Whether a container's content is a list of chunks.
    virtual bool HasChildren() const;
    virtual bool IsPacked() const;
    virtual void LoadPacked(Platform::IBStream& stream, std::int32_t depth, std::int64_t byteCount);
    virtual void SavePacked(Platform::IBStream& stream) const;

    // Reads one chunk and, by depth, its descendants: below 0 all of them, 0
    // none (a container's content becomes its payload), n > 0 n more levels.
    // Throws ECantLoadInvalidData.
    void Load(Platform::IBStream& stream, std::int32_t depth);
    // Throws ECantSaveData (code 1) on the first short write.
    void Save(Platform::IBStream& stream) const;

    // Size on disk, header and pad byte included.
    std::int32_t GetTotalSize() const;

    RiffChunk* FindChild(const RiffChunkId& id, bool deep) const;
    RiffChunk* FindChild(const char* id, bool deep) const;

    void AddChild(RiffChunk* chunk);
    void AddChild(const RiffChunkId* id, std::uint8_t* data, std::int32_t size, bool owns);
    // Detaches (does not destroy) the first direct child with that id.
    void RemoveChild(const RiffChunkId& id);
    void SetData(std::uint8_t* data, std::int32_t size);
    void Clear();
    void MakeRiff();
    void MakeList();

    const RiffChunkId& GetId() const { return mId; }
    void SetId(const RiffChunkId* id);
    std::int32_t GetSize() const { return mSize; }
    std::uint8_t* GetData() const { return mData; }
    bool IsRiff() const { return mIsRiff; }
    bool HasChildChunks() const { return !mChildren.empty(); }
    const std::vector<RiffChunk*>& GetChildren() const { return mChildren; }
    // For trees built in memory: whether this chunk destroys what it holds.
    void SetOwnsContent(bool owns) { mOwnsContent = owns; }

protected:
    // Loads children from stream until fewer than 8 of byteCount bytes are
    // left; returns what is left (negative when the children overran).
    std::int64_t LoadChildren(Platform::IBStream& stream, std::int32_t depth, std::int64_t byteCount);
    // A payload given up by the chunk's content owner: no payload, size -1.
    void DropPayload();

private:
    void LoadContainer(Platform::IBStream& stream, std::int32_t depth, std::int64_t size);
    void ReadPayload(Platform::IBStream& stream, std::int32_t size, bool allowShort);
    void SkipPadByte(Platform::IBStream& stream, std::int64_t size);
    void TakePayload(std::unique_ptr<std::uint8_t[]> data, std::int32_t size);
    void DropOwnedPayload();
    std::int64_t GetTotalSize64() const;

    bool mOwnsContent = false;
    std::vector<RiffChunk*> mChildren;
    std::int32_t mSize = -1;
    std::uint8_t* mData = nullptr;
    bool mIsRiff = false;
    bool mIsList = false;
    RiffChunkId mId;
    // How many containers enclose this chunk while it is loaded.
    int mNesting = 0;
};
} // namespace Quindel
