/*
 * Reads, edits and writes a tree of RIFF chunks. Load reads a header and then either a payload or,
 * through LoadContainer and LoadChildren, child chunks that load themselves the same way; Save
 * walks the tree in the same layout. For a container mId holds the form type, while mIsRiff and
 * mIsList remember which outer id it had. Children take precedence over a payload both in Save and
 * in the size calculation, so these two must agree whenever the layout changes.
 */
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

// The code tells the stages of a load apart: for example 1 for a missing id, 5 for a size below 1,
// 6 for a short payload.
[[noreturn]] void Fail(std::int32_t code)
{
    throw ECantLoadInvalidData(code);
}

void WriteOrThrow(IBStream& stream, const void* data, std::int32_t size)
{
    if (!WriteExactly(stream, data, size))
        throw ECantSaveData(1);
}

// The bytes go out in machine order, just as Load reads them, which gives RIFF's little-endian
// field on a little-endian machine.
void WriteInt32OrThrow(IBStream& stream, std::int32_t value)
{
    WriteOrThrow(stream, &value, sizeof value);
}
} // namespace

RiffChunk::RiffChunk(const RiffChunkId* id)
{
    SetId(id);
}

RiffChunk::~RiffChunk() = default;

// LoadChildren and AddChild make their chunks here, so an override decides the class of the
// children.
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
    // The form type replaces the outer id in mId, so the flags must be set before this call.
    if (!ReadExactly(stream, mId.Bytes(), 4))
        Fail(2);
    // What follows the form type, pad byte included: size 18 leaves 14, which one child with 5
    // payload bytes fills exactly (8 + 5 + 1).
    const std::int64_t remaining = size + (size & 1) - 4;
    if (HasChildren() && depth != 0)
    {
        // Leftover bytes too few for a header, or a child that ran past the end, make this
        // nonzero.
        if (LoadChildren(stream, depth, remaining) != 0)
            Fail(2);
    }
    else if (IsPacked() && depth != 0)
    {
        LoadPacked(stream, depth, remaining);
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
    DropPayload();
    // A negative depth stays at -1 and so never runs out, while depth 1 gives the children 0, so a
    // container among them keeps its content as raw payload.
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
        mChildren.push_back(std::move(child));
    }
    return remaining;
}

void RiffChunk::ReadPayload(IBStream& stream, std::int32_t size, bool allowShort)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadBounded(stream, size, bytes) && !allowShort)
        Fail(6);
    // A packed container may store fewer bytes than its size counts: its
    // payload is what is stored, never memory for a size the file claims.
    const auto stored = static_cast<std::int32_t>(bytes.size());
    auto payload = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), payload.get());
    TakePayload(std::move(payload), stored);
}

void RiffChunk::SkipPadByte(IBStream& stream, std::int64_t size)
{
    if ((size & 1) != 0 && stream.seek(1, IBStream::kIBSeekCur, nullptr) != kResultOk)
        Fail(0);
}

void RiffChunk::TakePayload(std::unique_ptr<std::uint8_t[]> data, std::int32_t size)
{
    mOwnedData = std::move(data);
    mData = mOwnedData.get();
    mSize = size;
}

void RiffChunk::DropPayload()
{
    mOwnedData.reset();
    mData = nullptr;
    mSize = -1;
}

void RiffChunk::Save(IBStream& stream) const
{
    // The size field leaves out the chunk's own pad byte.
    const bool padded = mChildren.empty() && mSize > 0 && (mSize & 1) != 0;
    // A leaf with 5 bytes has a total of 14 and gets the size 14 - 8 - 1 = 5; the pad bytes of
    // children stay counted, since they lie inside the container.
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
            for (const auto& child : mChildren)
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

// 64 bits keep the sum of large children from overflowing, which LoadChildren needs for its byte
// count. 12 covers id, size and form type, 8 only id and size.
std::int64_t RiffChunk::GetTotalSize64() const
{
    if (!mChildren.empty())
    {
        std::int64_t total = 12;
        for (const auto& child : mChildren)
            total += child->GetTotalSize64();
        return total;
    }
    std::int64_t total = (mIsRiff || mIsList) ? 12 : 8;
    if (mSize > 0)
        total += mSize + (mSize & 1);
    return total;
}

// A direct child wins over a match deeper down, even one inside an earlier sibling. Containers are
// matched by form type, and the result stays owned by the tree.
RiffChunk* RiffChunk::FindChild(const RiffChunkId& id, bool deep) const
{
    for (const auto& child : mChildren)
        if (child->mId == id)
            return child.get();
    if (deep)
        for (const auto& child : mChildren)
            if (RiffChunk* found = child->FindChild(id, true))
                return found;
    return nullptr;
}

RiffChunk* RiffChunk::FindChild(const char* id, bool deep) const
{
    return FindChild(RiffChunkId::FromChars(id), deep);
}

void RiffChunk::AddChild(std::unique_ptr<RiffChunk> chunk)
{
    mChildren.push_back(std::move(chunk));
}

void RiffChunk::AddChild(const RiffChunkId* id, std::uint8_t* data, std::int32_t size, bool owns)
{
    std::unique_ptr<RiffChunk> child = CreateChild();
    child->SetId(id);
    if (owns)
        child->TakePayload(std::unique_ptr<std::uint8_t[]>(data), size);
    else
        child->SetData(data, size);
    mChildren.push_back(std::move(child));
}

std::unique_ptr<RiffChunk> RiffChunk::RemoveChild(const RiffChunkId& id)
{
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [&id](const std::unique_ptr<RiffChunk>& child) { return child->mId == id; });
    if (found == mChildren.end())
        return nullptr;
    std::unique_ptr<RiffChunk> removed = std::move(*found);
    mChildren.erase(found);
    return removed;
}

// Clearing first frees an owned payload, so data must not point into it; the borrowed array must
// outlive its use here.
void RiffChunk::SetData(std::uint8_t* data, std::int32_t size)
{
    Clear();
    mData = data;
    mSize = size;
}

// The id and the RIFF or LIST flags stay as they were.
void RiffChunk::Clear()
{
    mChildren.clear();
    DropPayload();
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
