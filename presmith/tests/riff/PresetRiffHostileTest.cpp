#include "Conversion/PresetExceptions.h"
#include "Conversion/Riff/PresetRiffChunk.h"
#include "MemoryStream.h"
#include "RiffBytes.h"
#include "TestSupport/LargestAllocation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace RiffTest;
using Quindel::ECantLoadInvalidData;
using Quindel::PresetRiffChunk;
using Quindel::Testing::LargestAllocation;

namespace
{
// Loading never allocates more than one read block plus a small multiple of
// the stream's size at once, whatever sizes the file declares.
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kSizeFactor = 16;

struct LoadResult
{
    bool mLoaded = false;
    std::size_t mLargestAllocation = 0;
};

LoadResult Load(const Bytes& bytes, std::int32_t depth, bool hideLength, PresetRiffChunk& chunk)
{
    MemoryStream stream(bytes);
    if (hideLength)
        stream.HideLength();
    LoadResult result;
    const LargestAllocation largest;
    try
    {
        chunk.Load(stream, depth);
        result.mLoaded = true;
    }
    catch (const ECantLoadInvalidData&)
    {
    }
    result.mLargestAllocation = largest.Bytes();
    return result;
}

std::size_t Bound(const Bytes& bytes)
{
    return kReadBlock + kSizeFactor * bytes.size();
}
} // namespace

// A packed container counts its unpacked size, so it may store fewer bytes:
// kept unparsed, its payload is the bytes stored, not memory for the size.
TEST(PresetRiffHostile, PackedContainerKeptUnparsedHoldsOnlyWhatIsStored)
{
    for (const char* form : {"ZIPP", "CRYP", "ZIYP"})
    {
        for (const bool hideLength : {false, true})
        {
            // 14 bytes declaring 2 GiB.
            const Bytes file = RawChunk("LIST", 0x7FFFFFFF, Concat({Text(form), Text("ab")}));
            ASSERT_EQ(file.size(), 14u);
            PresetRiffChunk chunk;
            const LoadResult result = Load(file, 0, hideLength, chunk);
            EXPECT_TRUE(result.mLoaded) << form;
            EXPECT_EQ(chunk.GetSize(), 2) << form;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.GetData()), 2), "ab");
            EXPECT_LE(result.mLargestAllocation, Bound(file)) << form << " hidden " << hideLength;
        }
    }
}

// The same containers inside a file, at every depth a caller may pass: each
// load ends, loaded or refused with its code, within the bound.
TEST(PresetRiffHostile, DeclaredSizesBeyondTheStreamAreNotAllocated)
{
    const Bytes inner = Leaf("VSTP", Bytes(12, 1));
    const Bytes cases[] = {
        Container("RIFF", "VNET", {RawChunk("LIST", 0x7FFFFFFF, Concat({Text("ZIPP"), Text("ab")}))}),
        Container("RIFF", "VNET", {RawChunk("LIST", 0x7FFFFFFF, Concat({Text("CRYP"), inner}))}),
        Container("RIFF", "VNET", {RawChunk("LIST", 0x40000000, Concat({Text("ZIPP"), Zlib(inner)}))}),
        Container("RIFF", "VNET", {Packed("CRYP", {RawChunk("VSTP", 0x7FFFFFF0, Bytes(8, 2))}, false)}),
        Container("RIFF", "VNET", {Packed("ZIPP", {RawChunk("VSTP", 0x7FFFFFF0, Bytes(8, 2))}, true)}),
        RawChunk("RIFF", 0x7FFFFFFF, Text("VNET")),
        RawChunk("VSTP", 0x7FFFFFFF, Bytes(6, 0)),
    };
    for (const Bytes& file : cases)
        for (const std::int32_t depth : {-1, 0, 1, 2})
            for (const bool hideLength : {false, true})
            {
                PresetRiffChunk chunk;
                EXPECT_LE(Load(file, depth, hideLength, chunk).mLargestAllocation, Bound(file))
                    << "depth " << depth << " hidden " << hideLength << " size " << file.size();
            }
}

// A fixed-seed mutation run over a preset file with plain and packed
// containers: every load ends within the memory bound.
TEST(PresetRiffHostile, MutatedFilesLoadWithinBoundedMemory)
{
    const Bytes values = Concat({Uint32(0), Floats({0.25f, 0.5f, 0.75f})});
    const Bytes seed =
        Container("RIFF", "VNET",
                  {Leaf("PRUI", values), Container("LIST", "PLAI", {Leaf("VSTP", values), Leaf("PROC", values)}),
                   Packed("CRYP", {Leaf("VSTP", values)}, false),
                   Packed("ZIPP", {Leaf("VSTP", values), Leaf("PROC", Bytes(33, 3))}, true)});
    std::mt19937 random(2114);
    for (int i = 0; i < 3000; ++i)
    {
        Bytes file = seed;
        const int steps = std::uniform_int_distribution<int>(1, 3)(random);
        for (int step = 0; step < steps && file.size() >= 4; ++step)
        {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(random);
            switch (std::uniform_int_distribution<int>(0, 2)(random))
            {
            case 0: file[at] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)); break;
            case 1:
            {
                // A size field made huge, negative or odd.
                const std::int32_t sizes[] = {0x7FFFFFFF, -1, 0, 1, 0x10000, 3};
                const Bytes size = Int32(sizes[std::uniform_int_distribution<int>(0, 5)(random)]);
                const std::size_t start = std::min(at, file.size() - 4);
                std::copy(size.begin(), size.end(), file.begin() + static_cast<std::ptrdiff_t>(start));
                break;
            }
            default: file.resize(at); break;
            }
        }
        const std::int32_t depth = std::uniform_int_distribution<int>(-1, 2)(random);
        PresetRiffChunk chunk;
        const LoadResult result = Load(file, depth, (i % 2) == 1, chunk);
        ASSERT_LE(result.mLargestAllocation, Bound(file)) << i;
    }
}
