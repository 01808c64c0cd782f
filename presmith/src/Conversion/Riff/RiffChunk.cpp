#include "Conversion/Riff/RiffChunk.h"

#include "Conversion/PresetExceptions.h"
#include "Conversion/Riff/StreamIo.h"

#include <algorithm>

namespace Quindel
{
using namespace Platform;

namespace
{
// Deeper trees than this are refused, so that a crafted file cannot exhaust
// the stack through the recursive load.
constexpr int kMaxNesting = 256;

[[noreturn]] void Fail(std::int32_t code)
{
    throw ECantLoadInvalidData(code);
}

void WriteOrThrow(IBStream& stream, const void* data, std::int32_t size)
{
    if (!WriteExactly(stream, data, size))
        throw ECantSaveData(1);
}

void WriteInt32OrThrow(IBStream& stream, std::int32_t value)
{
    WriteOrThrow(stream, &value, sizeof value);
}
} // namespace

RiffChunk::RiffChunk(const RiffChunkId* id)
{
    SetId(id);
}

RiffChunk::~RiffChunk()
{
    Clear();
    mChildren.clear();
}

std::unique_ptr<RiffChunk> RiffChunk::CreateChild() const
{
    return std::make_unique<RiffChunk>();
}

bool RiffChunk::HasChildren() const
{
    return true;
}

bool RiffChunk::IsPacked() const
{
    return false;
}

void RiffChunk::LoadPacked(IBStream&, std::int32_t, std::int64_t) {}

void RiffChunk::SavePacked(IBStream&) const {}

void RiffChunk::Load(IBStream& stream, std::int32_t depth)
{
    if (!ReadExactly(stream, mId.Bytes(), 4))
        Fail(1);
    std::int32_t size = 0;
    if (!ReadExactly(stream, &size, sizeof size))
        Fail(2);
    if (size < 1)
        Fail(5);
    mIsRiff = mId == kRiffId;
    mIsList = mId == kListId;
    if (mIsRiff || mIsList)
    {
        LoadContainer(stream, depth, size);
        return;
    }
    ReadPayload(stream, size, false);
    SkipPadByte(stream, size);
}

void RiffChunk::LoadContainer(IBStream& stream, std::int32_t depth, std::int64_t size)
{
    if (!ReadExactly(stream, mId.Bytes(), 4))
        Fail(2);
    const std::int64_t remaining = size + (size & 1) - 4;
    if (HasChildren() && depth != 0)
    {
        if (LoadChildren(stream, depth, remaining) != 0)
            Fail(2);
    }
    else if (IsPacked() && depth != 0)
    {
        LoadPacked(stream, depth, remaining);
        mOwnsContent = true;
    }
    else
    {
        // A size below 4 does not even cover the form type just read.
        if (size < 4)
            Fail(2);
        // A packed container's size counts its unpacked content, so fewer
        // bytes may be stored.
        ReadPayload(stream, static_cast<std::int32_t>(size - 4), IsPacked());
        SkipPadByte(stream, size);
    }
}

std::int64_t RiffChunk::LoadChildren(IBStream& stream, std::int32_t depth, std::int64_t byteCount)
{
    DropOwnedPayload();
    mOwnsContent = true;
    const std::int32_t childDepth = depth < 0 ? -1 : depth - 1;
    std::int64_t remaining = byteCount;
    while (remaining >= 8)
    {
        if (mNesting >= kMaxNesting)
            Fail(2);
        std::unique_ptr<RiffChunk> child = CreateChild();
        child->mNesting = mNesting + 1;
        child->Load(stream, childDepth);
        remaining -= child->GetTotalSize64();
        mChildren.push_back(child.release());
    }
    return remaining;
}

void RiffChunk::ReadPayload(IBStream& stream, std::int32_t size, bool allowShort)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadBounded(stream, size, bytes) && !allowShort)
        Fail(6);
    auto payload = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
    std::copy(bytes.begin(), bytes.end(), payload.get());
    TakePayload(std::move(payload), size);
}

void RiffChunk::SkipPadByte(IBStream& stream, std::int64_t size)
{
    if ((size & 1) != 0 && stream.seek(1, IBStream::kIBSeekCur, nullptr) != kResultOk)
        Fail(0);
}

void RiffChunk::TakePayload(std::unique_ptr<std::uint8_t[]> data, std::int32_t size)
{
    DropOwnedPayload();
    mData = data.release();
    mSize = size;
    mOwnsContent = true;
}

void RiffChunk::DropOwnedPayload()
{
    if (mOwnsContent)
        delete[] mData;
    mData = nullptr;
    mSize = -1;
}

void RiffChunk::Save(IBStream& stream) const
{
    // The size field leaves out the chunk's own pad byte.
    const bool padded = mChildren.empty() && mSize > 0 && (mSize & 1) != 0;
    const auto size = static_cast<std::int32_t>(GetTotalSize64() - 8 - (padded ? 1 : 0));
    if (mIsRiff || mIsList)
    {
        WriteOrThrow(stream, (mIsRiff ? kRiffId : kListId).Bytes(), 4);
        WriteInt32OrThrow(stream, size);
        WriteOrThrow(stream, mId.Bytes(), 4);
    }
    else
    {
        WriteOrThrow(stream, mId.Bytes(), 4);
        WriteInt32OrThrow(stream, size);
    }
    if (!mChildren.empty())
    {
        if (IsPacked())
            SavePacked(stream);
        else
            for (const RiffChunk* child : mChildren)
                child->Save(stream);
        return;
    }
    if (mSize <= 0)
        return;
    if (mData == nullptr)
        throw ECantSaveData(1);
    WriteOrThrow(stream, mData, mSize);
    if ((mSize & 1) != 0)
    {
        const std::uint8_t pad = 0;
        WriteOrThrow(stream, &pad, 1);
    }
}

std::int32_t RiffChunk::GetTotalSize() const
{
    return static_cast<std::int32_t>(GetTotalSize64());
}

std::int64_t RiffChunk::GetTotalSize64() const
{
    if (!mChildren.empty())
    {
        std::int64_t total = 12;
        for (const RiffChunk* child : mChildren)
            total += child->GetTotalSize64();
        return total;
    }
    std::int64_t total = (mIsRiff || mIsList) ? 12 : 8;
    if (mSize > 0)
        total += mSize + (mSize & 1);
    return total;
}

RiffChunk* RiffChunk::FindChild(const RiffChunkId& id, bool deep) const
{
    for (RiffChunk* child : mChildren)
        if (child->mId == id)
            return child;
    if (deep)
        for (const RiffChunk* child : mChildren)
            if (RiffChunk* found = child->FindChild(id, true))
                return found;
    return nullptr;
}

RiffChunk* RiffChunk::FindChild(const char* id, bool deep) const
{
    return FindChild(RiffChunkId::FromChars(id), deep);
}

void RiffChunk::AddChild(RiffChunk* chunk)
{
    mChildren.push_back(chunk);
}

void RiffChunk::AddChild(const RiffChunkId* id, std::uint8_t* data, std::int32_t size, bool owns)
{
    std::unique_ptr<RiffChunk> child = CreateChild();
    child->SetId(id);
    child->Clear();
    child->mData = data;
    child->mSize = size;
    child->mOwnsContent = owns;
    mChildren.push_back(child.release());
}

void RiffChunk::RemoveChild(const RiffChunkId& id)
{
    const auto found =
        std::find_if(mChildren.begin(), mChildren.end(), [&id](const RiffChunk* child) { return child->mId == id; });
    if (found == mChildren.end())
        return;
    const RiffChunk* removed = *found;
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), removed), mChildren.end());
}

void RiffChunk::SetData(std::uint8_t* data, std::int32_t size)
{
    Clear();
    mData = data;
    mSize = size;
}

void RiffChunk::Clear()
{
    if (!mOwnsContent)
        return;
    for (RiffChunk* child : mChildren)
        delete child;
    mChildren.clear();
    delete[] mData;
    mData = nullptr;
    mSize = -1;
    mOwnsContent = false;
}

void RiffChunk::MakeRiff()
{
    mIsRiff = true;
    mIsList = false;
}

void RiffChunk::MakeList()
{
    mIsList = true;
    mIsRiff = false;
}

void RiffChunk::SetId(const RiffChunkId* id)
{
    if (id != nullptr)
        mId = *id;
}
} // namespace Quindel
