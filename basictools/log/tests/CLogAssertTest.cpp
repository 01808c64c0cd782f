// Assertion entries and when AssertOrThrow throws.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::LogTest
{
namespace
{
// The entry AssertOrThrow and Assert produce for the fixture's fixed sources: the clock stays at
// 0, so the elapsed time is 0, and the thread id is 7. All three lines reach the listener as one
// string.
const std::string kEntry = "[LOG] 0      | 7     | gui             | error  | assert fail  => a < b\n"
                           "at file : Widget.cpp +12\n"
                           "out of range CC\n";

// Members are built before SetUp runs, so the fixed clock and the capture are already in place
// when Logger() next creates a logger.
class LogAssertTest : public ::testing::Test
{
protected:
    // A logger left by an earlier test would keep its own start time.
    void SetUp() override { CSingleton<CLog>::Kill(); }
    // The listener is attached after the configuration is read. An empty text leaves "gui" at the
    // default threshold, warning.
    void Configure(const std::string& conf)
    {
        WriteFile(mFolder.File("log.conf"), conf);
        Logger().Configure(mFolder.File("log.conf"), "");
        Logger().mOutput = &mListener;
    }
    // Detaches the listener before the logger is destroyed, and both happen before the members go,
    // so the logger cannot reach a dead mListener.
    void TearDown() override
    {
        Logger().mOutput = nullptr;
        CSingleton<CLog>::Kill();
    }

    FixedSources mSources{0, 7};
    TempFolder mFolder;
    CoutCapture mCout;
    RecordingOutput mListener;
};

// Throwing and logging are expected separately because a threshold can hide the entry and still
// let the exception through.
struct ThrowCase
{
    const char* name;
    const char* conf;
    bool throws;
    bool logged;
};

void PrintTo(const ThrowCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogAssertOrThrowTest : public LogAssertTest, public ::testing::WithParamInterface<ThrowCase>
{
};

// The stop of the flush task is expected in every case, even when nothing is logged or thrown. The
// exception carries the condition's text, not the message.
TEST_P(LogAssertOrThrowTest, LogsStopsTheFlushTaskAndThrowsByThreshold)
{
    const ThrowCase& c = GetParam();
    Configure(c.conf);
    bool thrown = false;
    try
    {
        Logger().AssertOrThrow(false, "a < b", 12, "Widget.cpp", "gui", "out of range CC");
    }
    catch (const std::logic_error& error)
    {
        thrown = true;
        EXPECT_STREQ(error.what(), "a < b");
    }
    EXPECT_EQ(thrown, c.throws);
    EXPECT_EQ(mListener.mLines, c.logged ? std::vector<std::string>{kEntry} : std::vector<std::string>{});
    EXPECT_NE(mCout.Text().find("LOG - STOP THREAD asked "), std::string::npos);
}

// The entry has level error (4), so it passes the default warning (3) and error (4) but not except
// (5). The throw still happens at except and stops only at assert (6), so it acts like a line of
// level except.
INSTANTIATE_TEST_SUITE_P(Thresholds, LogAssertOrThrowTest,
                         ::testing::Values(ThrowCase{"Default", "", true, true},
                                           ThrowCase{"Error", "gui error\n", true, true},
                                           ThrowCase{"Except", "gui except\n", true, false},
                                           ThrowCase{"Assert", "gui assert\n", false, false}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

// Configure prints its own report, so the text is compared with a copy taken after it. Equality
// also shows that a true condition does not stop the flush task.
TEST_F(LogAssertTest, TrueConditionWritesNothingEvenAtDebug)
{
    Configure("gui debug\n");
    const std::string before = mCout.Text();
    Logger().Assert(true, "a < b", 12, "Widget.cpp", "gui", "out of range CC");
    Logger().AssertOrThrow(true, "a < b", 12, "Widget.cpp", "gui", "out of range CC");
    EXPECT_EQ(mCout.Text(), before);
    EXPECT_TRUE(mListener.mLines.empty());
}

TEST_F(LogAssertTest, FailedAssertLogsThreeLinesAndGoesOn)
{
    Configure("");
    Logger().Assert(false, "a < b", 12, "Widget.cpp", "gui", "out of range CC");
    EXPECT_EQ(mListener.mLines, std::vector<std::string>{kEntry});
    EXPECT_EQ(mCout.Text().find("LOG - STOP THREAD"), std::string::npos);
}

TEST_F(LogAssertTest, CallSiteFormPassesTheConditionTextLineAndFileName)
{
    Configure("");
    // The expected numbers depend on the layout: the first macro must stand on the very next line
    // and the second right below it, so nothing may be put between them.
    const int line = __LINE__ + 1;
    QUINDEL_ASSERT(1 + 1 == 3, "gui", "sum ", 2);
    QUINDEL_ASSERT(false, "gui");
    QUINDEL_ASSERT(2 > 1, "gui", "never");
    ASSERT_EQ(mListener.mLines.size(), 2u);
    EXPECT_EQ(mListener.mLines[0], "[LOG] 0      | 7     | gui             | error  | assert fail  => 1 + 1 == 3\n"
                                   "at file : CLogAssertTest.cpp +" +
                                       std::to_string(line) + "\nsum 2\n");
    // Without message arguments the third line of the entry is empty, hence the two line breaks at
    // the end.
    EXPECT_EQ(mListener.mLines[1], "[LOG] 0      | 7     | gui             | error  | assert fail  => false\n"
                                   "at file : CLogAssertTest.cpp +" +
                                       std::to_string(line + 1) + "\n\n");
    EXPECT_THROW(QUINDEL_ASSERT_OR_THROW(false, "gui", "stop"), std::logic_error);
}

TEST(LogSourceFileName, IsThePartAfterTheLastSeparator)
{
    EXPECT_STREQ(GetSourceFileName("C:\\src\\gui\\Widget.cpp"), "Widget.cpp");
    EXPECT_STREQ(GetSourceFileName("/src/gui/Widget.cpp"), "Widget.cpp");
    EXPECT_STREQ(GetSourceFileName("Widget.cpp"), "Widget.cpp");
}
} // namespace
} // namespace Quindel::LogTest
