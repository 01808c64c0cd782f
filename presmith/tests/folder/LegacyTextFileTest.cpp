/*
 * Checks how legacy name files and "Parametres" files are read, down to single bytes. The tests
 * write exact content into a temporary folder, read it back by wide path and compare.
 * ReadFirstLine gives one name, ReadParametresLines the words of each kept line. Both return false
 * for a missing file and true for an empty one.
 */
#include "Converters/Folder/LegacyTextFile.h"

#include "LegacyFixtureWriter.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

namespace Quindel
{
namespace
{
using Testing::LegacyFixtureWriter;
using Testing::TempFolder;

// Strings instead of char pointers, since both texts may hold NUL bytes.
struct FirstLineCase
{
    std::string content;
    std::string expected;
};

class ReadFirstLineTest : public ::testing::TestWithParam<FirstLineCase>
{
};

TEST_P(ReadFirstLineTest, ReadsTheNameAsTextModeGivesIt)
{
    TempFolder folder;
    const boost::filesystem::path path(folder / "NomPreset");
    LegacyFixtureWriter::WriteFile(path, GetParam().content);
    // Starts out filled, so the cases with an empty result show that the old text is replaced.
    std::string line = "previous";
    ASSERT_TRUE(ReadFirstLine(path.wstring(), line));
    EXPECT_EQ(line, GetParam().expected);
}

// The line end goes, then one NUL: "Bank A", NUL, CR, LF gives "Bank A", while two NULs leave one.
// Of two CRs before the LF, only the last is dropped.
INSTANTIATE_TEST_SUITE_P(Contents, ReadFirstLineTest,
                         ::testing::Values(FirstLineCase{"Bank A\r\nsecond\r\n", "Bank A"},
                                           FirstLineCase{std::string("Bank A\0\r\n", 9), "Bank A"},
                                           FirstLineCase{std::string("Bank\0\0", 6), std::string("Bank\0", 5)},
                                           FirstLineCase{"no line feed", "no line feed"}, FirstLineCase{"", ""},
                                           FirstLineCase{"two\r\r\n", "two\r"}, FirstLineCase{"\r\nlater", ""}));

TEST(ReadFirstLineFailureTest, MissingFileOrFolderCannotBeOpened)
{
    TempFolder folder;
    std::string line = "kept";
    EXPECT_FALSE(ReadFirstLine(boost::filesystem::path(folder / "absent").wstring(), line));
    // On Linux a folder can be opened for reading and fails only at the read, so it needs its own
    // case.
    EXPECT_FALSE(ReadFirstLine(boost::filesystem::path(folder.Path()).wstring(), line));
    EXPECT_EQ(line, "kept");
}

// A header text anywhere in a line drops the whole line, while a blank line stays as an empty
// entry. The last line counts without a line end.
TEST(ReadParametresLinesTest, SkipsHeadersDropsNulAndSplitsAtWhiteSpace)
{
    TempFolder folder;
    const boost::filesystem::path path(folder / "Parametres");
    const std::string content = std::string("Nom de la banque whatever 1\r\n") + "A \t 1.0\v x\f\r\n" +
                                "before Nom du fichier after\r\n" + std::string("B 2\0\r\n", 6) + "\r\n" +
                                "Nom de l'instrument\r\n" + "C 3";
    LegacyFixtureWriter::WriteFile(path, content);
    LegacyLines lines;
    ASSERT_TRUE(ReadParametresLines(path.wstring(), lines));
    const LegacyLines expected{{"A", "1.0", "x"}, {"B", "2"}, {}, {"C", "3"}};
    EXPECT_EQ(lines, expected);
}

// The length of 20 keeps the NULs of the literal. One of the two NULs after 0.5 is dropped; the
// one inside the last line is not at its end and stays.
TEST(ReadParametresLinesTest, ControlBytesAndASecondNulStayInsideTheWords)
{
    TempFolder folder;
    const boost::filesystem::path path(folder / "Parametres");
    LegacyFixtureWriter::WriteFile(path, std::string("A\x01 0.5\0\0\r\n\x7f\r\nB \x02\0x 2", 20));
    LegacyLines lines;
    ASSERT_TRUE(ReadParametresLines(path.wstring(), lines));
    const LegacyLines expected{{"A\x01", std::string("0.5\0", 4)}, {"\x7f"}, {"B", std::string("\x02\0x", 3), "2"}};
    EXPECT_EQ(lines, expected);
}

TEST(ReadParametresLinesTest, AnEmptyFileGivesNoLines)
{
    TempFolder folder;
    const boost::filesystem::path path(folder / "Parametres");
    LegacyFixtureWriter::WriteFile(path, "");
    LegacyLines lines;
    EXPECT_TRUE(ReadParametresLines(path.wstring(), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(ReadParametresLines(boost::filesystem::path(folder / "absent").wstring(), lines));
}
} // namespace
} // namespace Quindel
