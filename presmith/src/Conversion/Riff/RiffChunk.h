#pragma once

#include "Conversion/Riff/RiffChunkId.h"
#include "platform/IBStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quindel
{
// An in-memory tree of RIFF chunks: a leaf holds a payload, a "RIFF" or
// "LIST" container a form type and child chunks. A chunk owns its children;
// its payload is owned after a load and when handed over, else borrowed.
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

    void AddChild(std::unique_ptr<RiffChunk> chunk);
    // A new child of this class with the id (when not null) and the payload;
    // with owns the child takes over data, an array made with new[].
    void AddChild(const RiffChunkId* id, std::uint8_t* data, std::int32_t size, bool owns);
    // Detaches the first direct child with that id and hands it to the
    // caller; null when no child has it.
    std::unique_ptr<RiffChunk> RemoveChild(const RiffChunkId& id);
    // Empties the chunk, then borrows data as its payload.
    void SetData(std::uint8_t* data, std::int32_t size);
    // Destroys the children and an owned payload; no payload, size -1.
    void Clear();
    void MakeRiff();
    void MakeList();

    const RiffChunkId& GetId() const { return mId; }
    void SetId(const RiffChunkId* id);
    std::int32_t GetSize() const { return mSize; }
    std::uint8_t* GetData() const { return mData; }
    bool IsRiff() const { return mIsRiff; }
    bool HasChildChunks() const { return !mChildren.empty(); }
    const std::vector<std::unique_ptr<RiffChunk>>& GetChildren() const { return mChildren; }

protected:
    // Loads children from stream until fewer than 8 of byteCount bytes are
    // left; returns what is left (negative when the children overran).
    std::int64_t LoadChildren(Platform::IBStream& stream, std::int32_t depth, std::int64_t byteCount);

private:
    void LoadContainer(Platform::IBStream& stream, std::int32_t depth, std::int64_t size);
    void ReadPayload(Platform::IBStream& stream, std::int32_t size, bool allowShort);
    void SkipPadByte(Platform::IBStream& stream, std::int64_t size);
    void TakePayload(std::unique_ptr<std::uint8_t[]> data, std::int32_t size);
    void DropPayload();
    std::int64_t GetTotalSize64() const;

    std::vector<std::unique_ptr<RiffChunk>> mChildren;
    std::int32_t mSize = -1;
    // The payload, owned by mOwnedData or borrowed.
    std::uint8_t* mData = nullptr;
    std::unique_ptr<std::uint8_t[]> mOwnedData;
    bool mIsRiff = false;
    bool mIsList = false;
    RiffChunkId mId;
    // How many containers enclose this chunk while it is loaded.
    int mNesting = 0;
};
} // namespace Quindel
