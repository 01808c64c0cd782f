/*
 * Exercises the general chunk tree: loading with its error codes, searching, detaching children
 * and saving. Most tests build bytes by hand, load them through a MemoryStream and compare
 * payloads, sizes or the bytes saved again. Loading and saving report failures as separate
 * exception types, each with a code. A container is identified by its form type, not by its RIFF
 * or LIST tag, and lookups and comparisons here depend on that.
 */
#include "Conversion/Riff/RiffChunk.h"
#include "Conversion/PresetExceptions.h"
#include "MemoryStream.h"
#include "RiffBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace RiffTest;
using Quindel::ECantLoadInvalidData;
using Quindel::ECantSaveData;
using Quindel::RiffChunk;
using Quindel::RiffChunkId;

namespace
{
// The code of the load failure, or -1 when the load succeeds.
int LoadCode(const Bytes& bytes, bool hideLength = false, bool failSeeks = false)
{
    MemoryStream stream(bytes);
    if (hideLength)
        stream.HideLength();
    if (failSeeks)
        stream.FailSeeks();
    RiffChunk chunk;
    try
    {
        chunk.Load(stream, -1);
    }
    catch (const ECantLoadInvalidData& error)
    {
        return error.GetCode();
    }
    // Zero is a real error code, used for a failed pad skip, so success needs a value outside the
    // codes.
    return -1;
}

std::string PayloadText(const RiffChunk& chunk)
{
    // Use it only on chunks with a payload: containers that were parsed report size -1, which
    // would become a huge length here.
    return std::string(reinterpret_cast<const char*>(chunk.GetData()), static_cast<size_t>(chunk.GetSize()));
}

Bytes Saved(const RiffChunk& chunk)
{
    MemoryStream out;
    chunk.Save(out);
    return out.Bytes();
}
} // namespace

struct ErrorCase
{
    const char* name;
    Bytes bytes;
    int code;
};

TEST(RiffChunkLoad, ReportsEachMalformationWithItsCode)
{
    // The code depends on what ran out. With three stray bytes, the list declares 19: 4 for the
    // form, 12 for DATA, and 3 that cannot hold another header. In the overrun case the list
    // declares 14 but its content needs 16; the 8 zero bytes behind it keep the stream long
    // enough, so only the container's own limit can trigger the error.
    const std::vector<ErrorCase> cases = {
        {"empty stream", {}, 1},
        {"id cut short", Text("AB"), 1},
        {"size cut short", Concat({Text("ABCD"), Bytes{1, 0}}), 2},
        {"size zero", RawChunk("ABCD", 0, {}), 5},
        {"size negative", RawChunk("ABCD", -3, {}), 5},
        {"payload cut short", RawChunk("ABCD", 10, Text("1234")), 6},
        {"form type missing", RawChunk("LIST", 8, Text("PL")), 2},
        {"three bytes after the last child",
         RawChunk("LIST", 4 + 12 + 3, Concat({Text("FORM"), Leaf("DATA", Text("abcd")), Text("xyz")})), 2},
        {"child overruns its container",
         Concat({RawChunk("LIST", 4 + 10, Concat({Text("FORM"), Leaf("DATA", Text("abcd"))})), Bytes(8, 0)}), 2},
        {"declared size far beyond the stream", RawChunk("ABCD", 0x7FFFFFF0, Text("1234")), 6},
        {"container ends before its declared size",
         RawChunk("RIFF", 0x7FFFFFF0, Concat({Text("FORM"), Leaf("DATA", Text("ab"))})), 1},
    };
    for (const ErrorCase& c : cases)
    {
        EXPECT_EQ(LoadCode(c.bytes), c.code) << c.name;
        // Repeated with the length hidden, so the codes must not depend on whether the stream can
        // tell its size.
        EXPECT_EQ(LoadCode(c.bytes, true), c.code) << c.name << " (stream without a length)";
    }
}

TEST(RiffChunkLoad, FailedPadSkipIsCodeZero)
{
    // The 3-byte payload has a pad byte to seek over, and that seek fails. The 2-byte payload has
    // none, so it loads even though seeks fail.
    EXPECT_EQ(LoadCode(Leaf("ODD ", Text("abc")), false, true), 0);
    EXPECT_EQ(LoadCode(Leaf("EVEN", Text("ab")), false, true), -1);
}

TEST(RiffChunkLoad, ErrorTextsNameTheCode)
{
    // The load error's text ends with its code, while the save error's text leaves the code out.
    EXPECT_STREQ(ECantLoadInvalidData(6).what(), "Error: could not load invalid data 6");
    EXPECT_STREQ(ECantSaveData(1).what(), "Error: could not save data");
    const ECantLoadInvalidData copy = ECantLoadInvalidData(12);
    EXPECT_STREQ(copy.what(), "Error: could not load invalid data 12");
}

TEST(RiffChunkLoad, RefusesTreesNestedBeyondTheLimitWithoutCrashing)
{
    // Each pass wraps the previous bytes in one more list. 300 levels must be refused with a code
    // instead of exhausting the call stack, while the 20 below must load, so a changed limit has
    // to stay between them.
    Bytes nested = Leaf("LEAF", Text("ab"));
    for (int level = 0; level < 300; ++level)
        nested = Container("LIST", "DEEP", {nested});
    EXPECT_EQ(LoadCode(nested), 2);

    Bytes shallow = Leaf("LEAF", Text("ab"));
    for (int level = 0; level < 20; ++level)
        shallow = Container("LIST", "DEEP", {shallow});
    EXPECT_EQ(LoadCode(shallow), -1);
}

TEST(RiffChunkLoad, SkipsThePadByteOfAnOddLeaf)
{
    // If the pad byte were not skipped, NEXT's header would be read one byte too early.
    MemoryStream stream(Container("LIST", "FORM", {Leaf("ODD ", Text("12345")), Leaf("NEXT", Text("ab"))}));
    RiffChunk list;
    list.Load(stream, -1);
    ASSERT_EQ(list.GetChildren().size(), 2u);
    const RiffChunk* odd = list.FindChild("ODD ", false);
    ASSERT_NE(odd, nullptr);
    // 8 header bytes, 5 of payload and 1 of padding; the payload itself stays at 5.
    EXPECT_EQ(odd->GetTotalSize(), 14);
    EXPECT_EQ(PayloadText(*odd), "12345");
    EXPECT_EQ(PayloadText(*list.FindChild("NEXT", false)), "ab");
}

TEST(RiffChunkLoad, ListWithOnlyAFormTypeCountsTwelveBytes)
{
    MemoryStream stream(Container("LIST", "NONE", {}));
    RiffChunk list;
    list.Load(stream, -1);
    EXPECT_FALSE(list.HasChildChunks());
    // Tag, size and form type take 4 bytes each. There is no payload, which is reported as -1, not
    // 0.
    EXPECT_EQ(list.GetTotalSize(), 12);
    EXPECT_EQ(list.GetSize(), -1);
}

TEST(RiffChunkLoad, DepthLimitsHowFarContentIsParsed)
{
    // The inner list takes 22 bytes and the whole file 44, so the unparsed root should hold the 32
    // bytes after its 12-byte header.
    const Bytes inner = Container("LIST", "INNR", {Leaf("DEEP", Text("xy"))});
    const Bytes file = Container("RIFF", "ROOT", {Leaf("TOP ", Text("ab")), inner});

    MemoryStream flat(file);
    RiffChunk unparsed;
    unparsed.Load(flat, 0);
    EXPECT_FALSE(unparsed.HasChildChunks());
    EXPECT_EQ(unparsed.GetId(), RiffChunkId('R', 'O', 'O', 'T'));
    EXPECT_EQ(PayloadText(unparsed), std::string(file.begin() + 12, file.end()));
    // Saving unparsed content must restore the tag and form type as well as the payload.
    EXPECT_EQ(Saved(unparsed), file);

    MemoryStream oneLevel(file);
    RiffChunk root;
    // Depth 1 parses the root's children but keeps INNR's content as plain bytes. DEEP therefore
    // cannot be found, even by a deep search.
    root.Load(oneLevel, 1);
    const RiffChunk* innerChunk = root.FindChild("INNR", false);
    ASSERT_NE(innerChunk, nullptr);
    EXPECT_FALSE(innerChunk->HasChildChunks());
    EXPECT_EQ(PayloadText(*innerChunk), std::string(inner.begin() + 12, inner.end()));
    EXPECT_EQ(root.FindChild("DEEP", true), nullptr);
    EXPECT_EQ(Saved(root), file);
}

TEST(RiffChunkFind, ContainersAreFoundByFormTypeAndDirectChildrenWinWhenDeep)
{
    // The nested SAME comes first in the file, so a plain depth-first search would return "deep";
    // direct children have to be checked before descending.
    const Bytes file = Container("RIFF", "ROOT",
                                 {
                                     Container("LIST", "FRST", {Leaf("SAME", Text("deep"))}),
                                     Leaf("SAME", Text("direct")),
                                 });
    MemoryStream stream(file);
    RiffChunk root;
    root.Load(stream, -1);
    // LIST is only the tag, and containers answer to their form type.
    EXPECT_EQ(root.FindChild("LIST", true), nullptr);
    EXPECT_NE(root.FindChild("FRST", false), nullptr);
    EXPECT_EQ(PayloadText(*root.FindChild("SAME", true)), "direct");
    EXPECT_EQ(root.FindChild(nullptr, true), nullptr);

    const RiffChunk* direct = root.FindChild("SAME", false);
    const std::unique_ptr<RiffChunk> detached = root.RemoveChild(RiffChunkId('S', 'A', 'M', 'E'));
    // The same object is handed over, not a copy, so pointers obtained earlier stay valid as long
    // as the caller keeps it.
    EXPECT_EQ(detached.get(), direct) << "the detached child is the caller's";
    EXPECT_EQ(PayloadText(*detached), "direct");
    EXPECT_EQ(root.RemoveChild(RiffChunkId('N', 'O', 'N', 'E')), nullptr);
    // With the direct match gone, the search now goes down into FRST.
    RiffChunk* deep = root.FindChild("SAME", true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(PayloadText(*deep), "deep");
    EXPECT_EQ(root.GetChildren().size(), 1u);
}

TEST(RiffChunkSave, OddLeafGetsAZeroPadByteAndLoadsBack)
{
    std::uint8_t payload[] = {'a', 'b', 'c'};
    const RiffChunkId id('T', 'H', 'R', 'E');
    RiffChunk leaf(&id);
    leaf.SetData(payload, 3);
    const Bytes saved = Saved(leaf);
    // The size field says 3 although 4 bytes follow it.
    EXPECT_EQ(saved, Concat({Text("THRE"), Int32(3), Text("abc"), Bytes{0}}));

    MemoryStream stream(saved);
    RiffChunk loaded;
    loaded.Load(stream, -1);
    EXPECT_EQ(loaded.GetId(), id);
    EXPECT_EQ(PayloadText(loaded), "abc");
    // Loading ends after the pad byte, at 8 + 3 + 1 = 12, so a following chunk would start in the
    // right place.
    EXPECT_EQ(stream.Position(), 12);
}

TEST(RiffChunkSave, NestedTreeRoundTripsToIdenticalBytes)
{
    // Mixes odd and even payloads, an empty list and three container levels, so a wrong pad byte
    // or size anywhere would change the result. The total is 146 bytes.
    const Bytes file = Container(
        "RIFF", "ROOT",
        {
            Leaf("HEAD", Text("12345")),
            Container("LIST", "MIDL",
                      {
                          Leaf("ONE ", Text("1")),
                          Container("LIST", "EMPT", {}),
                          Container("LIST", "LOWR", {Leaf("TWO ", Text("twotwo")), Leaf("THR ", Text("333"))}),
                      }),
            Leaf("TAIL", Bytes(40, 7)),
        });
    MemoryStream stream(file);
    RiffChunk root;
    root.Load(stream, -1);
    EXPECT_TRUE(root.IsRiff());
    EXPECT_EQ(root.GetTotalSize(), static_cast<std::int32_t>(file.size()));
    EXPECT_EQ(Saved(root), file);
}

TEST(RiffChunkSave, TreeBuiltInMemorySavesAsTheBuilderWrites)
{
    std::uint8_t data[] = {'x', 'y', 'z', 'w', 'v'};
    const RiffChunkId rootId('R', 'O', 'O', 'T');
    const RiffChunkId leafId('L', 'E', 'A', 'F');
    const RiffChunkId listId('S', 'U', 'B', ' ');
    RiffChunk root(&rootId);
    // MakeRiff and MakeList turn the chunk into a container, and the id given at construction is
    // then written as the form type.
    root.MakeRiff();
    root.AddChild(&leafId, data, 5, false);
    auto sub = std::make_unique<RiffChunk>(&listId);
    sub->MakeList();
    // The root takes ownership, and sub is null after the move.
    root.AddChild(std::move(sub));
    EXPECT_EQ(Saved(root), Container("RIFF", "ROOT", {Leaf("LEAF", Text("xyzwv")), Container("LIST", "SUB ", {})}));
}

TEST(RiffChunkSave, ShortWriteRaisesCodeOne)
{
    MemoryStream out;
    // The leaf needs 24 bytes, so the 8-byte header and two payload bytes fit before the stream
    // stores less than asked and returns kResultFalse.
    out.LimitWrites(10);
    std::uint8_t data[16] = {};
    const RiffChunkId id('D', 'A', 'T', 'A');
    RiffChunk leaf(&id);
    leaf.SetData(data, 16);
    try
    {
        leaf.Save(out);
        FAIL() << "no exception";
    }
    catch (const ECantSaveData& error)
    {
        EXPECT_EQ(error.GetCode(), 1);
    }
}

TEST(RiffChunkId, NumberFormPutsTheFirstCharacterInTheHighByte)
{
    EXPECT_EQ(RiffChunkId::FromNumber(0x56535450u), RiffChunkId('V', 'S', 'T', 'P'));
    EXPECT_EQ(RiffChunkId('V', 'S', 'T', 'P').ToNumber(), 0x56535450u);
    // A null pointer yields the default id instead of being read.
    EXPECT_EQ(RiffChunkId::FromChars(nullptr), RiffChunkId());
    RiffChunk unnamed;
    EXPECT_EQ(unnamed.GetId(), RiffChunkId(0, 0, 0, 0));
    // A new chunk has no data yet, which is -1 and thus distinct from an empty payload.
    EXPECT_EQ(unnamed.GetSize(), -1);
}
