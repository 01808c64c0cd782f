/*
 * Writes small preset files into a temporary folder, opens them as presets and checks what comes
 * back. Construction already reads the header and works out the folder typing; a load then copies
 * the chunks, inflating them if the flags say so. The two steps treat bad input differently: a
 * malformed header leaves defaults at construction and makes the load throw. The last tests go the
 * other way and check what a preset writes and how it moves its file.
 */
#include "Converters/Corrin/QuindelPreset.h"

#include "CorrinFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace CorrinFixtures;
using Quindel::QuindelPreset;
using Quindel::QuindelPresetManagerInterface;

namespace
{
// The payloads are arbitrary bytes, as the preset copies chunks without interpreting their
// contents.
const Bytes kMultiChunks =
    Concat({Chunk("info", {1, 2, 3, 4}), Chunk("mult", {5, 6}), Chunk("cmul", {7}), Chunk("end ", {})});

juce::File FileOf(const std::filesystem::path& path)
{
    return juce::File(juce::String(path.string()));
}

// "Characteristics" appears twice, with another name between, to test that repeated values are
// collected in order. "Demo" is set to "True" so that its replacement by the folder's typing can
// be seen.
std::string MultiXml()
{
    return PresetXml("CorrinMulti", "ids=\"M_1\" name=\"Warm Pad\"",
                     {{"Project", "Bank A"},
                      {"Characteristics", "Warm"},
                      {"Type", "Pad"},
                      {"Characteristics", "Analog"},
                      {"Demo", "True"}});
}

class QuindelPresetTest : public ::testing::Test
{
protected:
    juce::File Write(const std::string& relative, const Bytes& bytes)
    {
        WriteFile(mFolder.Path() / relative, bytes);
        return FileOf(mFolder.Path() / relative);
    }

    TempFolder mFolder;
    // Presets get a pointer to this listener. They are locals of the test bodies and so are gone
    // before the fixture is.
    QuindelPresetManagerInterface mListener;
};

} // namespace

TEST_F(QuindelPresetTest, ReadsIdentityAttributesAndRepeatedNamesInFileOrder)
{
    // No load follows in this test: all the values come from the constructor.
    const auto file = Write("Save/User/Bank A/warm.kmu", PresetFile(MultiXml(), 0, kMultiChunks));
    QuindelPreset preset(&mListener, file, "CorrinMulti");
    EXPECT_EQ(preset.GetName(), "Warm Pad");
    EXPECT_EQ(preset.GetPresetId(), "M_1");
    EXPECT_EQ(preset.GetExtension(), ".kmu");
    EXPECT_EQ(preset.GetAttribute("Project"), "Bank A");
    // An absent attribute reads as an empty string, the same as one that is set to nothing.
    EXPECT_EQ(preset.GetAttribute("Missing"), "");
    juce::StringArray characteristics;
    preset.GetAttributeValues("Characteristics", characteristics);
    EXPECT_EQ(characteristics, juce::StringArray("Warm", "Analog"));
    // The folder's typing replaces the file's own "Demo".
    EXPECT_EQ(preset.GetAttribute("Demo"), "False");
    EXPECT_EQ(preset.GetAttribute("Fact_User"), "User");
    EXPECT_EQ(preset.GetRootFolder(), FileOf(mFolder.Path() / "Save"));
}

TEST_F(QuindelPresetTest, MissingPresetIdAttributesGiveDefaults)
{
    const auto file = Write("x.kpr", PresetFile(PresetXml("CorrinProgram", "", {}), 0, {}));
    QuindelPreset preset(&mListener, file, "CorrinProgram");
    EXPECT_EQ(preset.GetName(), "Untitled");
    EXPECT_EQ(preset.GetPresetId(), "");
}

// The single byte E9 becomes the character U+00E9, which is C3 A9 in UTF-8. Read as UTF-8, a lone
// E9 would be an invalid sequence.
TEST_F(QuindelPresetTest, HeaderTextIsTakenOneCharacterPerByte)
{
    const std::string xml = "<CorrinProgram><PresetId ids=\"P\" name=\"Caf\xE9\"/></CorrinProgram>";
    const auto file = Write("x.kpr", PresetFile(xml, 0, {}));
    QuindelPreset preset(&mListener, file, "CorrinProgram");
    EXPECT_EQ(preset.GetName(), juce::String(juce::CharPointer_UTF8("Caf\xC3\xA9")));
}

// The header is well formed, but its root element is not the expected kind. Unlike a malformed
// header this does not make the load throw: the attributes are ignored and the data is still
// copied.
TEST_F(QuindelPresetTest, OtherKindKeepsDefaultsButCopiesTheChunks)
{
    const auto file = Write("warm.kmu", PresetFile(MultiXml(), 0, kMultiChunks));
    QuindelPreset preset(&mListener, file, "CorrinProgram");
    std::vector<uint8_t> chunks;
    preset.Load(&chunks);
    EXPECT_EQ(preset.GetName(), "Untitled");
    EXPECT_EQ(preset.GetAttribute("Project"), "");
    EXPECT_EQ(chunks, kMultiChunks);
}

TEST_F(QuindelPresetTest, DataFlagsDecideInflation)
{
    struct Case
    {
        int32_t flags;
        bool compressed;
    };
    // Only bit 0 counts: 3 & 1 is 1, so the data is inflated, while 2 & 1 is 0 and it is copied as
    // stored.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{2, false}})
    {
        const auto file = Write("f" + std::to_string(c.flags) + ".kmu", PresetFile(MultiXml(), c.flags, kMultiChunks));
        if (c.compressed)
        {
            ASSERT_NE(PresetFile(MultiXml(), c.flags, kMultiChunks), PresetFile(MultiXml(), 0, kMultiChunks));
        }
        QuindelPreset preset(&mListener, file, "CorrinMulti");
        std::vector<uint8_t> chunks;
        preset.LoadAndNotify(&chunks);
        EXPECT_EQ(chunks, kMultiChunks) << "flags " << c.flags;
    }
}

TEST_F(QuindelPresetTest, CopyStopsAfterTheEndChunk)
{
    // The extra chunk has a known id and is complete, so nothing but its place behind the end
    // chunk keeps it out.
    const Bytes withTrailer = Concat({kMultiChunks, Chunk("prog", {1})});
    const auto file = Write("a.kmu", PresetFile(MultiXml(), 1, withTrailer));
    QuindelPreset preset(&mListener, file, "CorrinMulti");
    std::vector<uint8_t> chunks;
    preset.Load(&chunks);
    EXPECT_EQ(chunks, kMultiChunks);
}

// The unknown chunk stands in the middle, so the test also shows that copying goes on with the
// chunks behind it.
TEST_F(QuindelPresetTest, UnknownChunkIsCopiedWholeAndReported)
{
    const Bytes stream = Concat({Chunk("info", {1}), Chunk("zzzz", {2, 3, 4}), Chunk("prog", {5}), Chunk("end ", {})});
    const auto file = Write("a.kpr", PresetFile(PresetXml("CorrinProgram", "", {}), 0, stream));
    QuindelPreset preset(&mListener, file, "CorrinProgram");
    std::vector<uint8_t> chunks;
    // Starts after construction, so the text compared below is what the load alone prints. That
    // text is checked in full, line break included.
    const CoutCapture capture;
    preset.Load(&chunks);
    EXPECT_EQ(chunks, stream);
    EXPECT_EQ(capture.Text(), "aireaieaiaei\n");
}

TEST_F(QuindelPresetTest, CorruptCompressedBlockKeepsTheChunksReadSoFar)
{
    Bytes file = PresetFile(MultiXml(), 1, kMultiChunks);
    // A zlib stream ends with a four-byte checksum, so cutting six bytes also removes the last two
    // bytes of compressed data. How much can still be inflated is left open: any leading part of
    // the chunks passes, even an empty one.
    file.resize(file.size() - 6);
    const auto path = Write("cut.kmu", file);
    QuindelPreset preset(&mListener, path, "CorrinMulti");
    std::vector<uint8_t> chunks;
    preset.Load(&chunks);
    EXPECT_LE(chunks.size(), kMultiChunks.size());
    EXPECT_TRUE(std::equal(chunks.begin(), chunks.end(), kMultiChunks.begin()));
}

TEST_F(QuindelPresetTest, FileWithoutDataBlockEmptiesTheOutput)
{
    const Bytes header = Tag(MultiXml());
    const auto file = Write("n.kmu", Concat({Tag("XML"), Int32(static_cast<int32_t>(header.size())), header}));
    QuindelPreset preset(&mListener, file, "CorrinMulti");
    // Filled beforehand to show that the load clears the vector instead of leaving old bytes in
    // it. A missing data block is no error.
    std::vector<uint8_t> chunks{1, 2, 3};
    preset.Load(&chunks);
    EXPECT_TRUE(chunks.empty());
    EXPECT_EQ(preset.GetName(), "Warm Pad");
}

TEST_F(QuindelPresetTest, FileNotStartingWithXmlLooksForDataAfterTheFirstTag)
{
    // The first tag is skipped by its zero byte, with no length word behind it. As no header is
    // read, the name stays at its default, yet the load succeeds.
    const Bytes data = Concat({Tag("DATA"), Int32(0), kMultiChunks});
    const auto file = Write("d.kmu", Concat({Tag("JUNK"), data}));
    QuindelPreset preset(&mListener, file, "CorrinMulti");
    std::vector<uint8_t> chunks;
    preset.Load(&chunks);
    EXPECT_EQ(chunks, kMultiChunks);
    EXPECT_EQ(preset.GetName(), "Untitled");
}

TEST_F(QuindelPresetTest, HeaderLengthOutsideTheFileIsRefused)
{
    // Two negative lengths, one beyond the end of this short file, and the largest int, which
    // would overflow if an offset were added to it as an int. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal. Here the constructor itself
    // throws.
    for (const int32_t length : {-1, -2147483647 - 1, 1000, 2147483647})
    {
        const auto file = Write("bad.kmu", Concat({Tag("XML"), Int32(length), Tag(MultiXml()), Tag("DATA")}));
        EXPECT_THROW(QuindelPreset(&mListener, file, "CorrinMulti"), std::runtime_error) << length;
    }
}

// Headers from crafted files: the header read keeps the defaults without
// hanging or reading past the block; the full load then fails naming the file.
TEST_F(QuindelPresetTest, HostileHeadersFailTheLoadNamingTheFile)
{
    // 50000 open elements, none of them closed: deep enough to exhaust the stack of a parser that
    // recurses once per level.
    const std::string nested = []
    {
        std::string text;
        for (int i = 0; i < 50000; ++i)
            text += "<CorrinMulti>";
        return text;
    }();
    for (const std::string& xml :
         {std::string("<a><?x?>b"), std::string("<a>&#x"), std::string("<CorrinMulti>"),
          std::string("<CorrinMulti><PresetId name=\"x\"></CorrinMulti>"), std::string(), nested})
    {
        const auto file = Write("Save/User/hostile.kmu", PresetFile(xml, 0, kMultiChunks));
        QuindelPreset preset(&mListener, file, "CorrinMulti");
        // One of the headers has name="x" before its error. The default shows that nothing is
        // taken over from a header that breaks off later.
        EXPECT_EQ(preset.GetName(), "Untitled");
        // The typing comes from the path and so is set even when the header cannot be read.
        EXPECT_EQ(preset.GetAttribute("Fact_User"), "User");
        std::vector<uint8_t> chunks;
        try
        {
            preset.Load(&chunks);
            // Reached only when the load did not throw. The text is cut because the nested header
            // has 650000 characters.
            ADD_FAILURE() << "loaded: " << xml.substr(0, 40);
        }
        catch (const std::runtime_error& error)
        {
            // The message must name the file and go on to a line number, whose value is left open.
            EXPECT_THAT(error.what(), ::testing::HasSubstr("Invalid XML header in " +
                                                           file.getFullPathName().toStdString() + " (line "));
        }
    }
}

TEST_F(QuindelPresetTest, FolderTypingFindsTheNearestKnownFolder)
{
    struct Case
    {
        std::string relative;
        std::string demo;
        std::string factUser;
        std::string root;
    };
    // The search upwards has a limit. "User" is the ninth folder above the file in the case with
    // "9/8/7" and is found; here it is the eleventh and is not, so typing and root stay empty.
    const std::string deep = "User/1/2/3/4/5/6/7/8/9/10/p.kpr";
    // "Demo" is "True" only for the file under Factory/Demo. The root is the folder that holds
    // "Factory" or "User".
    for (const Case& c :
         {Case{"x/Factory/Demo/Bank/p.kpr", "True", "Factory", "x"},
          Case{"x/Factory/Bank/p.kpr", "False", "Factory", "x"}, Case{"x/User/Bank/p.kpr", "False", "User", "x"},
          Case{"x/User/Bank/9/8/7/6/5/4/3/p.kpr", "False", "User", "x"}, Case{deep, "", "", ""}})
    {
        const auto file = Write(c.relative, PresetFile(PresetXml("CorrinProgram", "", {}), 0, {}));
        QuindelPreset preset(&mListener, file, "CorrinProgram");
        EXPECT_EQ(preset.GetAttribute("Demo"), juce::String(c.demo)) << c.relative;
        EXPECT_EQ(preset.GetAttribute("Fact_User"), juce::String(c.factUser)) << c.relative;
        const juce::File expectedRoot = c.root.empty() ? juce::File() : FileOf(mFolder.Path() / c.root);
        EXPECT_EQ(preset.GetRootFolder(), expectedRoot) << c.relative;
    }
}

TEST_F(QuindelPresetTest, SavedFileReadsBackWithItsDataBlock)
{
    const juce::File root = FileOf(mFolder.Path() / "Save");
    QuindelPreset created(&mListener, "CorrinProgram", ".kpr", root);
    EXPECT_TRUE(created.GetPresetId().startsWith("U_"));
    EXPECT_TRUE(created.IsUserPreset());
    created.SetName("Bright");
    created.SetAttribute("Characteristics", "Hard", true);
    // The preset's folder does not exist yet and is made here, before the save.
    ASSERT_TRUE(created.GetFile().getParentDirectory().createDirectory());
    // The data passed in starts with the flags word, here 0 for uncompressed, and the chunks
    // follow. The load takes that word off again, so the expected chunks begin at "prog".
    const Bytes data = Concat({Int32(0), Chunk("prog", {4, 2}), Chunk("end ", {})});
    created.SaveWithData(data.size(), data.data());

    QuindelPreset read(&mListener, created.GetFile(), "CorrinProgram");
    std::vector<uint8_t> chunks;
    read.Load(&chunks);
    EXPECT_EQ(read.GetName(), "Bright");
    EXPECT_EQ(read.GetPresetId(), created.GetPresetId());
    EXPECT_EQ(read.GetAttribute("Characteristics"), "Hard");
    EXPECT_EQ(chunks, Concat({Chunk("prog", {4, 2}), Chunk("end ", {})}));
}

TEST_F(QuindelPresetTest, SaveWritesTheHeaderLayout)
{
    const juce::File root = FileOf(mFolder.Path() / "Save");
    QuindelPreset created(&mListener, "CorrinProgram", ".kpr", root);
    // Replaces the generated id, which the expected bytes could not know.
    created.SetPresetId("P1");
    ASSERT_TRUE(created.GetFile().getParentDirectory().createDirectory());
    created.Save();
    const std::string xml = "<CorrinProgram><PresetId ids=\"P1\" name=\"Untitled\"/>"
                            "<PresetAttributes Demo=\"False\"/><PresetAttributes Fact_User=\"User\"/></CorrinProgram>";
    juce::MemoryBlock written;
    ASSERT_TRUE(created.GetFile().loadFileAsData(written));
    const auto* bytes = static_cast<const uint8_t*>(written.getData());
    // Compared byte for byte, so the order of the attributes counts, and so does the lack of an
    // XML declaration and of line breaks. A save without data still writes "DATA" and a zero flags
    // word.
    EXPECT_EQ(Bytes(bytes, bytes + written.getSize()), PresetFile(xml, 0, {}));
}

TEST_F(QuindelPresetTest, MoveToFactoryDemoKeepsTheRelativePath)
{
    const auto file = Write("Save/User/Bank/p.kpr", PresetFile(PresetXml("CorrinProgram", "", {}), 0, {}));
    QuindelPreset preset(&mListener, file, "CorrinProgram");
    preset.MoveToFactoryDemo();
    // "User" is replaced by "Factory/Demo", while "Bank/p.kpr" below it stays the same.
    const juce::File moved = FileOf(mFolder.Path() / "Save/Factory/Demo/Bank/p.kpr");
    EXPECT_EQ(preset.GetFile(), moved);
    EXPECT_TRUE(moved.existsAsFile());
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(preset.GetAttribute("Demo"), "True");
    EXPECT_EQ(preset.GetAttribute("Fact_User"), "Factory");
    // The move changes the typing attributes, and the preset counts as modified afterwards.
    EXPECT_TRUE(preset.IsModified());
}
