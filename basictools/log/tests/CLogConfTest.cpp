// Reading "log.conf": thresholds, DebugAllFlag, line ends and malformed lines.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::LogTest
{
namespace
{
// One question to IsEnabled. Levels run from 0 (debug) to 6 (assert), and a level is enabled when
// it is at or above the category's threshold.
struct Probe
{
    const char* category;
    int level;
    bool enabled;
};

// The texts in written and notWritten are fragments looked for anywhere in the captured output, so
// their order among each other is not checked.
struct ConfCase
{
    const char* name;
    std::string content;
    std::vector<Probe> probes;
    std::vector<std::string> written;
    std::vector<std::string> notWritten;
};

void PrintTo(const ConfCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogConfTest : public ::testing::TestWithParam<ConfCase>
{
protected:
    // Each case needs a new logger, and the old one has to go while the capture still exists,
    // since its destruction also prints.
    void TearDown() override { CSingleton<CLog>::Kill(); }

    TempFolder mFolder;
    CoutCapture mCout;
};

// The empty output name keeps the report on standard output, where mCout can see it. The heading
// is expected in every case, before the case's own probes and fragments are checked.
TEST_P(LogConfTest, SetsThresholdsAndReportsEachLine)
{
    const ConfCase& c = GetParam();
    const std::string conf = mFolder.File("log.conf");
    WriteFile(conf, c.content);
    Logger().Configure(conf, "");

    const std::string text = mCout.Text();
    EXPECT_NE(text.find("## Config File : " + conf +
                        "\n###################### \n## Log Conf parsing ## \n"
                        "###################### \n"),
              std::string::npos)
        << text;
    // Probing both sides of a threshold pins it exactly: "gui error" must refuse level 3 and
    // accept level 4.
    for (const Probe& probe : c.probes)
        EXPECT_EQ(Logger().IsEnabled(probe.category, probe.level), probe.enabled)
            << probe.category << " at level " << probe.level;
    for (const std::string& expected : c.written)
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << text;
    for (const std::string& unexpected : c.notWritten)
        EXPECT_EQ(text.find(unexpected), std::string::npos) << "unexpected: " << unexpected;
}

// One word without blanks, longer than the 255 characters of a line that are reported.
const std::string kLongWord(300, 'a');

INSTANTIATE_TEST_SUITE_P(
    Lines, LogConfTest,
    ::testing::Values(
        ConfCase{"NamedCategories",
                 "preset info\ngui error\ntiming notice\n",
                 {{"preset", 1, true},
                  {"preset", 0, false},
                  {"gui", 3, false},
                  {"gui", 4, true},
                  {"midi", 2, false},
                  {"midi", 3, true},
                  {"timing", 2, true},
                  {"timing", 1, false}},
                 {"## Category : preset       level : info\n", "## Category : timing       level : notice\n"},
                 {}},
        ConfCase{"FirstLineWins", "preset info\npreset error\n", {{"preset", 1, true}}, {}, {}},
        ConfCase{"DebugAllBeforeCategory",
                 "DebugAllFlag 1\ngui Info\n",
                 {{"gui", 0, true}},
                 {"## DebugAllFlag : 1\n"},
                 {"not existing"}},
        ConfCase{"DebugAllAfterCategory",
                 "gui error\nDebugAllFlag 1\n",
                 {{"gui", 0, false}, {"gui", 3, false}, {"gui", 4, true}},
                 {},
                 {}},
        ConfCase{
            "DebugAllNotANumber", "DebugAllFlag on\ngui error\n", {{"gui", 3, false}}, {"## DebugAllFlag : on\n"}, {}},
        ConfCase{"DebugAllBeyond32Bits", "DebugAllFlag 99999999999\ngui error\n", {{"gui", 3, false}}, {}, {}},
        ConfCase{"CrLfLineEnds",
                 "preset info\r\ngui error\r\n",
                 {{"preset", 1, true}, {"gui", 3, false}},
                 {"## Category : gui          level : error\n"},
                 {"\r"}},
        ConfCase{"BlanksAndTabsAroundWords",
                 "  preset \t info  \n\tgui\t\terror\n",
                 {{"preset", 1, true}, {"gui", 3, false}, {"gui", 4, true}},
                 {},
                 {"WARNING"}},
        ConfCase{"MalformedLines",
                 "preset info extra\nlonely\n  // indented comment\n",
                 {{"preset", 1, false}, {"lonely", 2, false}},
                 {"## WARNING : this line is ignored as not well-formed preset info extra\n",
                  "## WARNING : this line is ignored as not well-formed lonely\n",
                  "## WARNING : this line is ignored as not well-formed   // indented comment\n"},
                 {}},
        ConfCase{"IndentedCommentOfOneWordIsACategory",
                 "  // info\n",
                 {{"//", 1, true}},
                 {"## Category : //           level : info\n"},
                 {}},
        ConfCase{"CommentInFirstColumn",
                 "// preset debug\n//\npreset error\n",
                 {{"preset", 3, false}, {"preset", 4, true}},
                 {},
                 {"WARNING", "preset debug"}},
        ConfCase{"UnknownLevelName",
                 "preset Info\n",
                 {{"preset", 3, false}, {"preset", 4, true}},
                 {"## Category : preset       level : Info\nLog level Info not existing.\n"},
                 {}},
        ConfCase{"LevelNamesAll",
                 "a debug\nb info\nc notice\nd warning\ne error\nf except\ng assert\n",
                 {{"a", 0, true},
                  {"b", 0, false},
                  {"b", 1, true},
                  {"c", 2, true},
                  {"c", 1, false},
                  {"d", 3, true},
                  {"d", 2, false},
                  {"e", 4, true},
                  {"e", 3, false},
                  {"f", 5, true},
                  {"f", 4, false},
                  {"g", 6, true},
                  {"g", 5, false}},
                 {},
                 {"not existing"}},
        ConfCase{"LineLongerThan255Characters",
                 kLongWord + "\npreset info\n",
                 {{"preset", 1, true}},
                 {"not well-formed " + std::string(255, 'a') + "\n"},
                 {std::string(256, 'a')}},
        ConfCase{"BlankLinesAndNoFinalLineEnd", "\n   \n\t\npreset info", {{"preset", 1, true}}, {}, {"WARNING"}}),
    [](const ::testing::TestParamInfo<ConfCase>& info) { return std::string(info.param.name); });

// Asking about "preset" before Configure is answered with the default, warning. If that answer
// stayed with the category, the file's "preset info" could not lower it, since the first threshold
// of a category wins.
TEST(LogConf, ConfigureDropsThresholdsSetBeforeIt)
{
    TempFolder folder;
    CoutCapture cout;
    EXPECT_FALSE(Logger().IsEnabled("preset", CLog::kInfo));
    WriteFile(folder.File("log.conf"), "preset info\n");
    Logger().Configure(folder.File("log.conf"), "");
    EXPECT_TRUE(Logger().IsEnabled("preset", CLog::kInfo));
    CSingleton<CLog>::Kill();
}

// A folder exists and on some platforms can even be opened for reading, so it must be reported
// like a missing file instead of being parsed. ParseConfFile is also called directly, as it must
// cope with a folder without Configure in front of it.
TEST(LogConf, MissingOrFolderConfigurationIsReportedAndDefaultsApply)
{
    TempFolder folder;
    CoutCapture cout;
    const std::string missing = folder.File("missing.conf");
    Logger().Configure(missing, "");
    Logger().Configure(folder.Path(), "");
    Logger().ParseConfFile(folder.Path());
    const std::string text = cout.Text();
    EXPECT_NE(text.find("Conf file " + missing + " not found.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Conf file " + folder.Path() + " not found.\n"), std::string::npos) << text;
    // With nothing read, the default threshold lies between notice (2) and warning (3).
    EXPECT_FALSE(Logger().IsEnabled("gui", CLog::kNotice));
    EXPECT_TRUE(Logger().IsEnabled("gui", CLog::kWarning));
    CSingleton<CLog>::Kill();
}

// With neither a configuration nor an output name there is no file to open, so the final name and
// the parentheses are empty. The three messages must follow each other with nothing between them.
TEST(LogConf, EmptyConfigurationNameIsReported)
{
    CoutCapture cout;
    Logger().Configure("", "");
    EXPECT_NE(cout.Text().find("#### Log conf file empty.\n## Final Output File : \n#### Output file not open ()\n"),
              std::string::npos)
        << cout.Text();
    CSingleton<CLog>::Kill();
}
} // namespace
} // namespace Quindel::LogTest
