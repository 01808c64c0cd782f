// The log file: its name, standard output redirected into it and given back,
// and output places that cannot be written.
#include "LogTestSupport.h"

#include "Log/GetTimeString.h"
#include "core/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sys/stat.h>

namespace Quindel::LogTest
{
namespace
{
// The fixture's fixed time as it is appended to a log's name, after the whole name and an
// underscore: "a.log" becomes "a.log_2017_Mar_05_14-07-09".
const std::string kStamp = "2017_Mar_05_14-07-09";

// Fixes both the time and the time zone, so the stamp in a file name does not depend on the
// machine that runs the tests.
class LogFileTest : public ::testing::Test
{
protected:
    LogFileTest() { UseUtc(); }
    // Destroying the logger gives standard output back to the capture, so it must happen before
    // mCout itself is destroyed.
    void TearDown() override { CSingleton<CLog>::Kill(); }

    TempFolder mFolder;
    FixedSources mSources{TicksOf(2017, 3, 5, 14, 7, 9), 9};
    CoutCapture mCout;
};

TEST(LogTimeString, HasAZeroPaddedDayAndFixedWidth)
{
    UseUtc();
    // Ticks last 100 nanoseconds, so 10,000,000 of them make the one second that GetTimeString
    // counts in.
    const std::int64_t fifth = TicksOf(2017, 3, 5, 14, 7, 9) / 10000000;
    EXPECT_EQ(GetTimeString(&fifth), "Sun Mar 05 14:07:09 2017\n");
    const std::int64_t epoch = 0;
    EXPECT_EQ(GetTimeString(&epoch), "Thu Jan 01 00:00:00 1970\n");
    const std::int64_t late = TicksOf(2024, 12, 31, 23, 59, 58) / 10000000;
    EXPECT_EQ(GetTimeString(&late), "Tue Dec 31 23:59:58 2024\n");
}

// The largest count is about 9.2e18 seconds, some 290 billion years, and such a year does not fit
// the int that the C library's broken-down time keeps it in. A null pointer gives the same empty
// text.
TEST(LogTimeString, IsEmptyForATimeThatCannotBeConverted)
{
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(GetTimeString(&huge), "");
    EXPECT_EQ(GetTimeString(nullptr), "");
}

// The output is a name inside the temporary folder, or empty when Configure gets no output name.
// The expected name is relative to that folder too.
struct NameCase
{
    const char* name;
    std::string conf;
    std::string output;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogFileNameTest : public LogFileTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(LogFileNameTest, FollowsTheExtendedFilenameRule)
{
    const NameCase& c = GetParam();
    // The folder has to exist beforehand because the logger does not create missing folders for
    // its file.
    std::filesystem::create_directory(mFolder.File("desk"));
    ::setenv("QUINDEL_FOLDER_DESKTOP", mFolder.File("desk").c_str(), 1);
    const std::string conf = mFolder.File("log.conf");
    WriteFile(conf, c.conf);
    // An empty name is passed on as it is; joined to the folder it would no longer be empty and
    // would override the OutputFile key.
    const std::string output = c.output.empty() ? std::string() : mFolder.File(c.output);
    Logger().Configure(conf, output);

    const std::string expected = mFolder.File(c.expected);
    EXPECT_NE(mCout.Text().find("## Final Output File : " + expected + "\n"), std::string::npos) << mCout.Text();
    // The file is read while the logger still has it open, so its first line must already have
    // been written out.
    EXPECT_EQ(SplitLines(ReadFile(expected)).at(0), "#### Stdout redirected to file " + expected);
}

// Without the key the name gets the stamp. With it, the number at the start of the value decides:
// 1, the 2 of "2x" and a value beyond 32 bits give the stamp, while 0, -3 and a word keep the
// plain name. An OutputFile without a folder goes to the desktop folder, and an output name given
// to Configure wins over the key.
INSTANTIATE_TEST_SUITE_P(
    Rules, LogFileNameTest,
    ::testing::Values(NameCase{"StampedWithoutKey", "", "conversion.log", "conversion.log_" + kStamp},
                      NameCase{"One", "ExtendedFilename 1\n", "conversion.log", "conversion.log_" + kStamp},
                      NameCase{"Zero", "ExtendedFilename 0\n", "conversion.log", "conversion.log"},
                      NameCase{"Negative", "ExtendedFilename -3\n", "conversion.log", "conversion.log"},
                      NameCase{"Word", "ExtendedFilename yes\n", "conversion.log", "conversion.log"},
                      NameCase{"LeadingDigits", "ExtendedFilename 2x\n", "a.log", "a.log_" + kStamp},
                      NameCase{"Beyond32Bits", "ExtendedFilename 99999999999\n", "a.log", "a.log_" + kStamp},
                      NameCase{"BareKeyOnDesktop", "OutputFile bare.log\n", "", "desk/bare.log_" + kStamp},
                      NameCase{"ArgumentOverridesKey", "OutputFile bare.log\nExtendedFilename 0\n", "mine.log",
                               "mine.log"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Pins the exact split of the output. Everything up to the final file name goes to the former
// standard output, since the redirection comes after it. The stop, flush and destruction lines
// still land in the file, so standard output is given back only at the very end of the
// destruction.
TEST_F(LogFileTest, StandardOutputGoesIntoTheFileUntilTheLoggerIsDestroyed)
{
    const std::string module = GetDyLibFullPath();
    const std::string output = mFolder.File("out.log");
    const std::string file = output + "_" + kStamp;
    Logger().Configure("", output);
    std::cout << "x\n";
    Logger().LogError("gui", "line");
    CSingleton<CLog>::Kill();
    std::cout << "after\n";

    EXPECT_EQ(ReadFile(file), "#### Stdout redirected to file " + file +
                                  "\n"
                                  "x\n"
                                  "[LOG] 0      | 9     | gui             | error  | line\n"
                                  "LOG - STOP THREAD asked " +
                                  module + "\nLOG FLUSH DONE " + module + "\n#### Log engine destruction.\n");
    EXPECT_EQ(mCout.Text(), "#### Log engine initialization.\nLOG - START THREAD " + module +
                                "\n#### Log conf file empty.\n## Final Output File : " + file + "\nafter\n");
}

// The second Configure must not take the first file for the original standard output, or "after"
// would go to a closed file. The key set to 0 keeps both names free of a stamp, so they can be
// read back by name.
TEST_F(LogFileTest, SecondConfigureClosesTheFirstFileAndStillGivesStandardOutputBack)
{
    WriteFile(mFolder.File("log.conf"), "ExtendedFilename 0\n");
    Logger().Configure(mFolder.File("log.conf"), mFolder.File("first.log"));
    Logger().Configure(mFolder.File("log.conf"), mFolder.File("second.log"));
    std::cout << "to second\n";
    CSingleton<CLog>::Kill();
    std::cout << "after\n";
    EXPECT_EQ(ReadFile(mFolder.File("first.log")).find("to second"), std::string::npos);
    EXPECT_NE(ReadFile(mFolder.File("second.log")).find("to second"), std::string::npos);
    EXPECT_EQ(SplitLines(mCout.Text()).back(), "after");
}

// There is no capture here, so the logger has to restore the program's real stream buffer.
// std::endl forces a write through it, which would show a broken one in good().
TEST(LogFile, RealStandardOutputStillWorksAfterTheLoggerIsDestroyed)
{
    TempFolder folder;
    Logger().Configure("", folder.File("out.log"));
    CSingleton<CLog>::Kill();
    std::cout << "standard output after the logger" << std::endl;
    EXPECT_TRUE(std::cout.good());
}

// Three ways to fail: the name is a folder, a plain file stands where a folder is needed, and the
// folder is missing. Finding "[LOG] " right after the message shows that the next entry goes to
// standard output.
TEST_F(LogFileTest, OutputThatCannotBeCreatedIsReportedAndLoggingGoesOn)
{
    WriteFile(mFolder.File("log.conf"), "ExtendedFilename 0\n");
    std::filesystem::create_directory(mFolder.File("sub"));
    WriteFile(mFolder.File("plain"), "");
    const std::vector<std::string> outputs = {mFolder.File("sub"), mFolder.File("plain/out.log"),
                                              mFolder.File("none/out.log")};
    for (const std::string& output : outputs)
    {
        Logger().Configure(mFolder.File("log.conf"), output);
        Logger().LogError("gui", "still logging");
        const std::string text = mCout.Text();
        EXPECT_NE(text.find("#### Output file not open (" + output + ")\n[LOG] "), std::string::npos) << text;
        CSingleton<CLog>::Kill();
    }
    // A missing folder is reported, not created.
    EXPECT_FALSE(std::filesystem::exists(mFolder.File("none")));
}

// The log's folder may be shared by the machine's users: a link another user
// put at the log's name, to a file of the user's own or to none yet, and a
// pipe there are left as they are, and logging goes on to standard output.
TEST_F(LogFileTest, ALinkOrAPipeAtTheLogsNameIsNotWrittenThrough)
{
    WriteFile(mFolder.File("log.conf"), "ExtendedFilename 0\n");
    WriteFile(mFolder.File("own"), "the user's own bytes");
    std::filesystem::create_symlink(mFolder.File("own"), mFolder.File("linked.log"));
    // This link's target does not exist: opening it for writing in the ordinary way would create
    // "not yet", which is checked for at the end.
    std::filesystem::create_symlink(mFolder.File("not yet"), mFolder.File("dangling.log"));
    // Opening a pipe for writing normally waits until someone reads from it, so a logger that
    // simply opened this one would hang.
    ASSERT_EQ(::mkfifo(mFolder.File("pipe.log").c_str(), 0600), 0);
    for (const char* name : {"linked.log", "dangling.log", "pipe.log"})
    {
        SCOPED_TRACE(name);
        const std::string output = mFolder.File(name);
        Logger().Configure(mFolder.File("log.conf"), output);
        Logger().LogError("gui", "still logging");
        const std::string text = mCout.Text();
        EXPECT_NE(text.find("#### Output file not open (" + output + "): a link or not a regular file is there\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("still logging"), std::string::npos);
        CSingleton<CLog>::Kill();
    }
    EXPECT_EQ(ReadFile(mFolder.File("own")), "the user's own bytes");
    EXPECT_FALSE(std::filesystem::exists(mFolder.File("not yet")));
    // The link must also still be a link, not have been replaced by a new log file.
    EXPECT_TRUE(std::filesystem::is_symlink(mFolder.File("linked.log")));
}
} // namespace
} // namespace Quindel::LogTest
