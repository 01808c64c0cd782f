// Line format, message arguments, thresholds and the listener.
#include "LogTestSupport.h"

#include <boost/filesystem/path.hpp>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace Quindel::LogTest
{
namespace
{
// The clock's reading when the fixture's logger is created. Lines show the time since then, so
// tests move the clock relative to this value.
constexpr std::int64_t kCLogLineStart = 636000000000000000;
constexpr std::int64_t kTicksPerMs = 10000;

class LogLineTest : public ::testing::Test
{
protected:
    // Takes the listener away before the logger and then the members are destroyed, so no line can
    // reach a listener that is gone.
    void TearDown() override
    {
        Logger().mOutput = nullptr;
        CSingleton<CLog>::Kill();
    }

    FixedSources mSources{kCLogLineStart, 4412};
    CoutCapture mCout;
    RecordingOutput mListener;
};

TEST_F(LogLineTest, PassingLineIsWrittenWithItsPrefixAndHandedToTheListener)
{
    Logger().mOutput = &mListener;
    // The clock moves only after the Logger() call above has created the logger at the start time;
    // set earlier, it would give an elapsed time of 0 instead of 1532.
    FixedSources::SetTicks(kCLogLineStart + 1532 * kTicksPerMs);
    Logger().Log("preset", CLog::kError, "x");

    const std::string golden = "[LOG] 1532   | 4412  | preset          | error  | x\n";
    ASSERT_EQ(mListener.mLines.size(), 1u);
    EXPECT_EQ(mListener.mLines[0], golden);
    const std::string text = mCout.Text();
    ASSERT_GE(text.size(), golden.size());
    // Only the end is compared, because the lines of the logger's start stand before it.
    EXPECT_EQ(text.substr(text.size() - golden.size()), golden);
}

// Releasing a listener takes effect only if it is still the current one. Otherwise an owner that
// lets go late would silence the listener that took its place.
TEST_F(LogLineTest, AListenerReleasedLateLeavesTheLaterOneInPlace)
{
    RecordingOutput later;
    Logger().SetOutput(&mListener);
    Logger().SetOutput(&later);
    Logger().ReleaseOutput(&mListener);
    EXPECT_EQ(Logger().mOutput, &later);
    Logger().Log("preset", CLog::kError, "for the later one");
    EXPECT_TRUE(mListener.mLines.empty());
    ASSERT_EQ(later.mLines.size(), 1u);
    Logger().ReleaseOutput(&later);
    EXPECT_EQ(Logger().mOutput, nullptr);
    Logger().Log("preset", CLog::kError, "for nobody");
    EXPECT_EQ(later.mLines.size(), 1u);
}

// Levels just outside the range, -1 and 7, give an empty text and not a null pointer, so the
// result can be inserted into a stream as it is.
TEST(LogLevelNames, NamesInLevelOrderAndNoneOutside)
{
    const char* const expected[] = {"debug", "info", "notice", "warning", "error", "except", "assert"};
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(CLog::kLevelCount));
    for (int level = 0; level < CLog::kLevelCount; ++level)
        EXPECT_STREQ(CLog::GetLevelName(level), expected[level]);
    EXPECT_STREQ(CLog::GetLevelName(-1), "");
    EXPECT_STREQ(CLog::GetLevelName(CLog::kLevelCount), "");
}

// The time is given in ticks since the logger's start, and the expected text is the whole line
// with its line break.
struct LineCase
{
    std::int64_t elapsedTicks;
    std::uint32_t threadId;
    const char* category;
    int level;
    const char* expected;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.category << " " << c.level;
}

class LogLineFormatTest : public LogLineTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LogLineFormatTest, PadsEachFieldAndNeverCuts)
{
    const LineCase& c = GetParam();
    // Creates the logger while the clock still shows the start time. Were Set called first, the
    // logger would start at the shifted time and the elapsed time would be 0.
    CLog& log = Logger();
    FixedSources::Set(kCLogLineStart + c.elapsedTicks, c.threadId);
    std::ostringstream message;
    message << "m";
    EXPECT_EQ(log.FormatLine(c.category, c.level, message), c.expected);
}

// The fields are padded to at least 6, 5, 15 and 6 characters, and longer ones push the rest
// along: "warning" takes 7 and "update_manager12" 16. Elapsed time is cut down to whole
// milliseconds, so 9999 ms and 9999 ticks still show 9999. It is kept as a signed 32-bit number: a
// clock set back by 3 ms gives -3, and 2^32 + 5 ms gives 5.
INSTANTIATE_TEST_SUITE_P(
    Fields, LogLineFormatTest,
    ::testing::Values(LineCase{0, 7, "gui", CLog::kWarning, "[LOG] 0      | 7     | gui             | warning | m\n"},
                      LineCase{25 * kTicksPerMs, 123456, "update_manager12", CLog::kInfo,
                               "[LOG] 25     | 123456 | update_manager12 | info   | m\n"},
                      LineCase{9999 * kTicksPerMs + 9999, 1, "timing", CLog::kNotice,
                               "[LOG] 9999   | 1     | timing          | notice | m\n"},
                      LineCase{1234567 * kTicksPerMs, 4294967295u, "gui", CLog::kDebug,
                               "[LOG] 1234567 | 4294967295 | gui             | debug  | m\n"},
                      LineCase{-3 * kTicksPerMs, 2, "web", CLog::kAssert,
                               "[LOG] -3     | 2     | web             | assert | m\n"},
                      LineCase{((std::int64_t{1} << 32) + 5) * kTicksPerMs, 2, "web", CLog::kExcept,
                               "[LOG] 5      | 2     | web             | except | m\n"}));

struct CountingArgument
{
    mutable int* mInsertions;
};

// Counts how often an argument is really formatted, which the written text alone could not show
// for a suppressed line.
std::ostream& operator<<(std::ostream& stream, const CountingArgument& argument)
{
    ++*argument.mInsertions;
    return stream << "counted";
}

// Notice (2) and debug (0) lie below the default threshold, warning (3). Their arguments must not
// even be inserted, so a suppressed line saves the cost of formatting. The warning then adds
// exactly the listener's line to standard output.
TEST_F(LogLineTest, LineBelowThresholdIsNeitherFormattedNorWritten)
{
    Logger().mOutput = &mListener;
    const std::string before = mCout.Text();
    int insertions = 0;
    Logger().Log("gui", CLog::kNotice, CountingArgument{&insertions});
    Logger().LogDebug("gui", CountingArgument{&insertions});
    EXPECT_EQ(insertions, 0);
    EXPECT_EQ(mCout.Text(), before);
    EXPECT_TRUE(mListener.mLines.empty());

    Logger().LogWarning("gui", CountingArgument{&insertions});
    EXPECT_EQ(insertions, 1);
    ASSERT_EQ(mListener.mLines.size(), 1u);
    EXPECT_EQ(mCout.Text(), before + mListener.mLines[0]);
}

// A category that no configuration names can be asked about without being set up first.
TEST_F(LogLineTest, UnseenCategoryStartsAtWarning)
{
    EXPECT_FALSE(Logger().IsEnabled("midi", CLog::kNotice));
    EXPECT_TRUE(Logger().IsEnabled("midi", CLog::kWarning));
    EXPECT_TRUE(Logger().IsEnabled("midi", CLog::kError));
}

// A line break inside the message does not split it: the listener gets one string for one call.
TEST_F(LogLineTest, MessageLinesAfterTheFirstCarryNoPrefix)
{
    Logger().mOutput = &mListener;
    Logger().LogError("gui", "first", "\n", "second");
    ASSERT_EQ(mListener.mLines.size(), 1u);
    EXPECT_EQ(mListener.mLines[0], "[LOG] 0      | 4412  | gui             | error  | first\nsecond\n");
}

// Calls the argument insertion alone, so the results have no prefix, threshold or final line
// break.
template <typename... Args>
std::string Streamed(const Args&... args)
{
    std::ostringstream stream;
    CLog::StreamArgs(stream, args...);
    return stream.str();
}

// Plain values keep the stream's defaults: true becomes 1, and a third has six significant digits.
// A const char* is written as its text, not as an address, even when it is a variable and not a
// literal.
TEST(LogArguments, AreInsertedInOrderWithoutSeparators)
{
    EXPECT_EQ(Streamed(12, std::string("a"), 3.5, true), "12a3.51");
    EXPECT_EQ(Streamed("save preset to file : ", boost::filesystem::path("/a b/c")),
              "save preset to file : \"/a b/c\"");
    EXPECT_EQ(Streamed(1.0 / 3.0, " ", 1e20, " ", 2.5f, " ", false), "0.333333 1e+20 2.5 0");
    EXPECT_EQ(Streamed('c', -9000000000LL, " ", 4294967295u, " ", -2), "c-9000000000 4294967295 -2");
    const char* text = "plain";
    EXPECT_EQ(Streamed(text), "plain");
    EXPECT_EQ(Streamed(), "");
}

// Both path libraries must give the same text, although the standard library's own insertion
// escapes with a backslash. Here an ampersand is doubled and a quote becomes &", so R&B "live"
// turns into R&&B &"live&" inside the outer quotes. Backslashes and the bytes of UTF-8 letters
// pass unchanged.
TEST(LogArguments, PathIsQuotedWithQuotesAndAmpersandsEscaped)
{
    struct Case
    {
        std::string path;
        std::string written;
    };
    const Case cases[] = {
        {"/tmp/R&B \"live\"", "\"/tmp/R&&B &\"live&\"\""},
        {"", "\"\""},
        {"plain/file.txt", "\"plain/file.txt\""},
        {"back\\slash", "\"back\\slash\""},
        {"&&", "\"&&&&\""},
        {"\"", "\"&\"\""},
        {"Caf\xc3\xa9 & co", "\"Caf\xc3\xa9 && co\""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Streamed(boost::filesystem::path(c.path)), c.written) << c.path;
        EXPECT_EQ(Streamed(std::filesystem::path(c.path)), c.written) << c.path;
    }
    // Beside other pieces, without a separator.
    EXPECT_EQ(Streamed("file : ", std::filesystem::path("a&b"), 7), "file : \"a&&b\"7");
}

// The accented letter must come out as its two UTF-8 bytes, C3 A9, whatever the system's code
// page.
TEST(LogArguments, JuceStringIsWrittenAsUtf8)
{
    EXPECT_EQ(Streamed(juce::String::fromUTF8("Caf\xc3\xa9 "), 2), "Caf\xc3\xa9 2");
}

// Eight digits are a minimum, not a limit: 0xAB is filled up with zeros on the left, while a
// 12-digit address is written whole. In the last check 255 must stay decimal instead of turning
// into FF.
TEST(LogArguments, AddressIsAtLeastEightUpperCaseHexDigits)
{
    EXPECT_EQ(Streamed(reinterpret_cast<const void*>(std::uintptr_t{0xAB})), "000000AB");
    EXPECT_EQ(Streamed(reinterpret_cast<int*>(std::uintptr_t{0x7FABCDEF1234})), "7FABCDEF1234");
    // The stream's own format is left as it was for the next argument.
    EXPECT_EQ(Streamed(reinterpret_cast<int*>(std::uintptr_t{0x10}), 255), "00000010255");
}
} // namespace
} // namespace Quindel::LogTest
