/*
 * Exercises loading, searching and saving of preset files, whose preset chunk may be plain or
 * packed. Inputs are assembled by the byte builders, loaded through a MemoryStream, and then
 * queried with FindPresetChunk and FindPresetChild. Saving is checked in the other direction: a
 * tree built in memory is written out, its bytes are compared with the builders' output, and the
 * result is loaded again.
 */
#include "Conversion/Riff/PresetRiffChunk.h"
#include "Conversion/PresetExceptions.h"
#include "MemoryStream.h"
#include "RiffBytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace RiffTest;
using Quindel::ECantLoadInvalidData;
using Quindel::PresetRiffChunk;
using Quindel::RiffChunkId;

namespace
{
// Returns -1 when the load succeeds, otherwise the exception's code. The caller owns root, so
// whatever was read before a failure can still be examined.
int LoadFileCode(const Bytes& bytes, PresetRiffChunk& root)
{
    MemoryStream stream(bytes);
    try
    {
        root.LoadFile(&stream, -1);
    }
    catch (const ECantLoadInvalidData& error)
    {
        return error.GetCode();
    }
    return -1;
}

std::string PayloadText(const PresetRiffChunk& chunk)
{
    // Needs a chunk that has a payload; a size of -1 would turn into a huge length.
    return std::string(reinterpret_cast<const char*>(chunk.GetData()), static_cast<size_t>(chunk.GetSize()));
}

const std::vector<Bytes> kPresetChildren = {Leaf("VSTP", Concat({Int32(0), Floats({0.25f, 0.5f})})),
                                            Leaf("PROC", Text("procdata"))};
} // namespace

TEST(PresetRiffFile, RootMustBeARiffChunk)
{
    PresetRiffChunk none;
    try
    {
        // A null stream is reported with the same code 1 as an empty one below.
        none.LoadFile(nullptr, -1);
        FAIL() << "no exception";
    }
    catch (const ECantLoadInvalidData& error)
    {
        EXPECT_EQ(error.GetCode(), 1);
    }
    PresetRiffChunk empty;
    EXPECT_EQ(LoadFileCode({}, empty), 1);

    PresetRiffChunk list;
    EXPECT_EQ(LoadFileCode(Container("LIST", "FORM", {Leaf("DATA", Text("ab"))}), list), 2);
    EXPECT_NE(list.FindChild("DATA", false), nullptr) << "the whole root is read before the check";
}

struct PackedCase
{
    const char* form;
    bool compress;
};

TEST(PresetRiffFile, PackedContainersLoadTheirChildrenAndReportZipp)
{
    // CRYP is stored uncompressed here, the other two as zlib streams; after loading, the id is
    // kZippedFormId for all three.
    for (const PackedCase& c : {PackedCase{"ZIPP", true}, PackedCase{"ZIYP", true}, PackedCase{"CRYP", false}})
    {
        const Bytes file =
            Container("RIFF", "VNET", {Leaf("PRUI", Text("ui")), Packed(c.form, kPresetChildren, c.compress)});
        PresetRiffChunk root;
        ASSERT_EQ(LoadFileCode(file, root), -1) << c.form;
        PresetRiffChunk* preset = root.FindPresetChunk();
        ASSERT_NE(preset, nullptr) << c.form;
        EXPECT_EQ(preset->GetId(), Quindel::kZippedFormId) << c.form;
        PresetRiffChunk* vstp = preset->FindPresetChild("VSTP", false);
        ASSERT_NE(vstp, nullptr) << c.form;
        // The VSTP payload is a 4-byte number plus two floats, 12 bytes. The value part leaves out
        // the number, giving 8, with the second float at offset 4.
        ASSERT_EQ(vstp->GetValueSize(), 8);
        float second = 0;
        std::memcpy(&second, vstp->GetValueData() + 4, 4);
        EXPECT_EQ(second, 0.5f);
        EXPECT_EQ(PayloadText(*preset->FindPresetChild("PROC", false)), "procdata");
    }
}

TEST(PresetRiffFile, PackedSizeMustMatchTheUnpackedChildren)
{
    PresetRiffChunk exact;
    EXPECT_EQ(LoadFileCode(Container("RIFF", "VNET", {Packed("ZIPP", kPresetChildren, true)}), exact), -1);
    PresetRiffChunk over;
    // The children take 20 and 16 bytes, so with the form type the right size is 40. The extra 6
    // declares 46, which the unpacked data cannot fill.
    EXPECT_EQ(LoadFileCode(Container("RIFF", "VNET", {Packed("ZIPP", kPresetChildren, true, 6)}), over), 6);
    PresetRiffChunk notZlib;
    // The declared size of 34 matches the bytes stored, so the failure comes from the content not
    // being a zlib stream.
    const Bytes junk = RawChunk("LIST", 4 + 30, Concat({Text("ZIPP"), Bytes(30, 0x5A)}));
    EXPECT_EQ(LoadFileCode(Container("RIFF", "VNET", {junk}), notZlib), 1);
}

TEST(PresetRiffFile, PresetChunkIsChosenByFormPriorityNotFileOrder)
{
    // CRYP stands first in the file, so returning the first preset form found would give "cryp"
    // instead of "plai".
    const Bytes file = Container("RIFF", "VNET",
                                 {
                                     Packed("CRYP", {Leaf("VSTP", Text("cryp"))}, false),
                                     Container("LIST", "PLAI", {Leaf("VSTP", Text("plai"))}),
                                 });
    PresetRiffChunk root;
    ASSERT_EQ(LoadFileCode(file, root), -1);
    PresetRiffChunk* preset = root.FindPresetChunk();
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(PayloadText(*preset->FindPresetChild("VSTP", false)), "plai");

    // A file without a preset chunk still loads; the lookup then returns null, which callers must
    // check.
    PresetRiffChunk bare;
    ASSERT_EQ(LoadFileCode(Container("RIFF", "VNET", {Leaf("PRUI", Text("ui"))}), bare), -1);
    EXPECT_EQ(bare.FindPresetChunk(), nullptr);
}

TEST(PresetRiffFile, ValueDataStartsAtByteFour)
{
    PresetRiffChunk root;
    // HDRO holds just the 4-byte number, so its value pointer is null and its size 0. TWOV has 12
    // bytes, of which 8 are values.
    ASSERT_EQ(LoadFileCode(
                  Container("RIFF", "VNET", {Leaf("HDRO", Int32(7)), Leaf("TWOV", Concat({Int32(7), Floats({1, 2})}))}),
                  root),
              -1);
    const PresetRiffChunk* headerOnly = root.FindPresetChild("HDRO", false);
    EXPECT_EQ(headerOnly->GetValueData(), nullptr);
    EXPECT_EQ(headerOnly->GetValueSize(), 0);
    EXPECT_EQ(headerOnly->GetHeaderNumber(), 7u);
    EXPECT_EQ(root.FindPresetChild("TWOV", false)->GetValueSize(), 8);
}

TEST(PresetRiffFile, PresetChunksSaveCompressedAndLoadBack)
{
    struct FormCase
    {
        bool compressed, second;
        const char* form;
    };
    // The two flags together select the form: neither gives PLAI, both give ZIYP.
    for (const FormCase& c : {FormCase{false, false, "PLAI"}, FormCase{true, false, "ZIPP"},
                              FormCase{false, true, "CRYP"}, FormCase{true, true, "ZIYP"}})
    {
        PresetRiffChunk root;
        EXPECT_EQ(root.AddPresetChunk(c.compressed, c.second)->GetId(), RiffChunkId::FromChars(c.form));
    }

    // Nine bytes are an odd payload, so the saved leaf also needs a pad byte inside the compressed
    // data.
    std::uint8_t values[] = {0, 0, 0, 0, 1, 2, 3, 4, 5};
    const RiffChunkId rootId('V', 'N', 'E', 'T');
    const RiffChunkId vstp('V', 'S', 'T', 'P');
    PresetRiffChunk root(&rootId);
    root.MakeRiff();
    PresetRiffChunk* preset = root.AddPresetChunk(true, false);
    preset->AddChild(&vstp, values, sizeof values, false);

    MemoryStream out;
    root.Save(out);
    const Bytes& saved = out.Bytes();
    const Bytes children = Leaf("VSTP", Bytes(values, values + sizeof values));
    // root header, list header with the unpacked size, then one zlib stream
    ASSERT_GT(saved.size(), 24u);
    // The VSTP leaf takes 8 + 9 + 1 = 18 bytes, so the list declares 22 and the root 34. Both
    // count unpacked bytes, whatever length the zlib stream has.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 24),
              Concat({Text("RIFF"), Int32(4 + 12 + int(children.size())), Text("VNET"), Text("LIST"),
                      Int32(4 + int(children.size())), Text("ZIPP")}));
    Bytes unpacked;
    ASSERT_TRUE(Unzlib(Bytes(saved.begin() + 24, saved.end()), unpacked));
    EXPECT_EQ(unpacked, children);

    PresetRiffChunk loaded;
    ASSERT_EQ(LoadFileCode(saved, loaded), -1);
    const PresetRiffChunk* loadedValues = loaded.FindPresetChunk()->FindPresetChild(vstp, false);
    ASSERT_NE(loadedValues, nullptr);
    // The loaded size is 9 again: the pad byte is not part of the payload.
    EXPECT_EQ(Bytes(loadedValues->GetData(), loadedValues->GetData() + loadedValues->GetSize()),
              Bytes(values, values + sizeof values));
}

TEST(PresetRiffFile, BigEndianHelpersAndIdNumbers)
{
    std::uint8_t bytes[4] = {};
    // The bytes 0x50, 0x52, 0x4F, 0x43 are the letters P, R, O, C, so a big-endian number reads in
    // the same order as the id's characters.
    PresetRiffChunk::WriteBigEndian32(bytes, 0x50524F43u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "PROC");
    EXPECT_EQ(PresetRiffChunk::ReadBigEndian32(bytes), 0x50524F43u);
    PresetRiffChunk chunk;
    chunk.SetIdNumber(0x43525950u);
    EXPECT_EQ(chunk.GetId(), Quindel::kCryptedFormId);
    EXPECT_TRUE(chunk.IsCrypted());
    EXPECT_EQ(chunk.GetIdNumber(), 0x43525950u);
}
