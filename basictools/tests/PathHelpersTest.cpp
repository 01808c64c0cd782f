/*
 * Pins down the path and text helpers with small tables of inputs and expected results, most of
 * them about edge cases: empty text, trailing separators and the two kinds of slash. The helpers
 * differ in how they treat a backslash, so each has its own cases. The last tests touch the real
 * system, through an environment variable, a temporary folder and the path of the running program.
 */
#include "core/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

using namespace Quindel;

namespace
{
struct PathCase
{
    const char* input;
    const char* expected;
};
} // namespace

TEST(PathHelpers, GetParentFolder)
{
    // A trailing separator is dropped before the last component is cut: "C:/a/b/" becomes "C:/a/b"
    // and then "C:/a". When no separator is left, as with "C:/", the answer is empty.
    const PathCase cases[] = {
        {"C:/a/b/", "C:/a"},           {"C:/a", "C:"}, {"C:/", ""}, {"file.txt", ""},
        {"C:\\a\\b.txt", "C:/a"}, // the other separator is normalised
        {"/usr/lib/x.so", "/usr/lib"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParentFolder(c.input), c.expected) << c.input;
}

TEST(PathHelpers, RemoveTrailingSeparators)
{
    // Both kinds of separator are stripped from the end, but those inside the path stay as they
    // are, unlike in GetParentFolder.
    const PathCase cases[] = {
        {"/\\//\\", ""}, {"", ""}, {"a/b//", "a/b"}, {"a\\b\\", "a\\b"}, {"a/b", "a/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveTrailingSeparators(c.input), c.expected) << c.input;
}

TEST(PathHelpers, RemoveExtension)
{
    // Only a dot after the last slash starts an extension, and only the last such dot is cut, so a
    // dot in a folder name is kept.
    const PathCase cases[] = {
        {"C:/dir.old/file", "C:/dir.old/file"},
        {"C:/dir/file.tar.gz", "C:/dir/file.tar"},
        {"name.", "name"},
        {"a.b\\c", "a"}, // the other separator does not count
        {"noext", "noext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveExtension(c.input), c.expected) << c.input;
}

TEST(PathHelpers, GetFileName)
{
    EXPECT_EQ(GetFileName("C:/dir/"), "");
    EXPECT_EQ(GetFileName("C:/dir/x.txt"), "x.txt");
    EXPECT_EQ(GetFileName("bare"), "bare");
}

TEST(PathHelpers, IsSinglePathComponent)
{
    // The length is given for the text with an embedded null, as a plain literal would end at "a"
    // and pass as a valid name.
    const std::pair<std::string, bool> cases[] = {
        {"Lead", true},  {"..x", true},
        {"a.b", true},   {"'quoted'", true},
        {"", false},     {".", false},
        {"..", false},   {"a/b", false},
        {"../x", false}, {"a\\b", false},
        {"/", false},    {"x/", false},
        {"\\", false},   {std::string("a\0b", 3), false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(expected, IsSinglePathComponent(name)) << name;
}

TEST(PathHelpers, NormalizeDriveLetter)
{
    // The letter is raised only when a colon and a separator follow it. A drive-relative "c:x", a
    // bare "c:" and a network path stay unchanged.
    const PathCase cases[] = {
        {"c:\\x", "C:\\x"}, {"c:/x", "C:/x"}, {"c:x", "c:x"}, {"\\\\server\\share", "\\\\server\\share"}, {"c:", "c:"},
    };
    for (const auto& c : cases)
    {
        std::string path = c.input;
        NormalizeDriveLetter(path);
        EXPECT_EQ(path, c.expected) << c.input;
    }
}

TEST(PathHelpers, ReplaceAllNeverSearchesItsReplacement)
{
    // The replacement contains the search text, so searching it again would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
}

TEST(PathHelpers, ReplaceAllWithinStopsPastItsLimit)
{
    struct Case
    {
        const char* mText;
        const char* mSearch;
        const char* mReplacement;
        std::size_t mLimit;
        bool mWithin;
        const char* mResult;
    };
    // The limit bounds the length of the result. With "aaa" and a limit of 5, two replacements
    // give 4 characters and the third would make 6, so the call fails and leaves "aaaa". An empty
    // search text changes nothing, and a text without a match still fails when it is longer than
    // the limit.
    for (const Case& row : {Case{"aaa", "a", "aa", 6, true, "aaaaaa"}, Case{"aaa", "a", "aa", 5, false, "aaaa"},
                            Case{"xay", "a", "bb", 4, true, "xbby"}, Case{"xay", "a", "bb", 3, false, "xbb"},
                            Case{"abc", "", "z", 3, true, "abc"}, Case{"abc", "x", "y", 2, false, ""}})
    {
        // Starts filled to show that old content is discarded, even when the call fails.
        std::string result = "left over";
        EXPECT_EQ(ReplaceAllWithin(row.mText, row.mSearch, row.mReplacement, row.mLimit, result), row.mWithin)
            << row.mText << " " << row.mLimit;
        EXPECT_EQ(result, row.mResult) << row.mText << " " << row.mLimit;
    }
}

TEST(PathHelpers, SplitCharacterMode)
{
    // Split appends to the list, so the entry already there must survive. In this mode each
    // character is a delimiter of its own and runs of them leave no empty pieces.
    std::vector<std::string> list{"kept"};
    Split(" a  b\t", list, " \t", false);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "a", "b"}));

    std::vector<std::string> none;
    Split("", none, " ", false);
    EXPECT_TRUE(none.empty());

    std::vector<std::string> whole;
    Split("a b", whole, "", false);
    EXPECT_EQ(whole, (std::vector<std::string>{"a b"}));
}

TEST(PathHelpers, SplitWholeDelimiterMode)
{
    std::vector<std::string> list;
    // A leading delimiter adds no piece, but a doubled one and a trailing one each leave an empty
    // piece. Empty text gives one empty piece here and none in the character mode.
    Split("::a::::b::", list, "::", true);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b", ""}));

    std::vector<std::string> empty;
    Split("", empty, "::", true);
    EXPECT_EQ(empty, (std::vector<std::string>{""}));
}

TEST(PathHelpers, SeparatorIsSlash)
{
    EXPECT_EQ(GetPathSeparator(), "/");
}

TEST(PathHelpers, KnownFolderHonoursOverrideAndRejectsMissingFolder)
{
    const auto folder = std::filesystem::temp_directory_path() / "quindel-known-folder-test";
    std::filesystem::create_directories(folder);
    ::setenv("QUINDEL_FOLDER_PROGRAMDATA", (folder.string() + "/").c_str(), 1);
    // The override ends in a slash, and the answer must come back without it.
    std::string out = "untouched";
    ASSERT_TRUE(GetKnownFolderPath(KnownFolder::ProgramData, out));
    EXPECT_EQ(out, folder.string());

    ::setenv("QUINDEL_FOLDER_PROGRAMDATA", (folder.string() + "/missing").c_str(), 1);
    out = "untouched";
    // A folder that does not exist is refused, and the output keeps its former content.
    EXPECT_FALSE(GetKnownFolderPath(KnownFolder::ProgramData, out));
    EXPECT_EQ(out, "untouched");
    ::unsetenv("QUINDEL_FOLDER_PROGRAMDATA");
    std::filesystem::remove_all(folder);
}

TEST(PathHelpers, DyLibFullPathOfTheTestProgramIsItsExecutable)
{
    const std::string path = GetDyLibFullPath();
    // On Linux this link leads to the running program, which is the module that holds the helper
    // here.
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::canonical("/proc/self/exe"));
}
