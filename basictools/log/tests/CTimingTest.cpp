// The scoped timer: elapsed counts in both units, the clock going backwards,
// and the line only above the default threshold.
#include "Log/CTiming.h"
#include "LogTestSupport.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Quindel::LogTest
{
namespace
{
constexpr std::int64_t kCTimingStart = 636000000000000000;

class CTimingTest : public ::testing::Test
{
protected:
    void SetUp() override { Testing::SetLogThresholds(mFolder, "timing notice\n"); }

    // The message part of the lines written under "timing".
    std::vector<std::string> TimingMessages() const
    {
        std::vector<std::string> messages;
        // The message starts three characters after the last " | ", so a message containing that
        // text itself would be cut. The newline that ends the line stays in the result.
        for (const std::string& line : mCapture.Matching({"| timing "}))
            messages.push_back(line.substr(line.rfind(" | ") + 3));
        return messages;
    }

    // Members are destroyed in reverse order, so the log capture goes first and the fixed clock
    // last.
    FixedSources mSources{kCTimingStart, 7};
    TempFolder mFolder;
    CoutCapture mCout;
    Testing::LogCapture mCapture;
};

TEST_F(CTimingTest, TimerEndingWithinTheSameTickLogsZero)
{
    {
        // The clock stands still, so the timer starts and ends on the same tick. The inner scope
        // ends it before the lines are read.
        CTiming timing("t", true);
    }
    EXPECT_EQ(TimingMessages(), std::vector<std::string>{"t : 0 ms\n"});
    const auto lines = mCapture.Matching({"| timing "});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("| notice | "), std::string::npos);
}

struct ElapsedCase
{
    bool milliseconds;
    std::int64_t ticks;
    std::int64_t elapsed;
    const char* message;
};

class CTimingElapsedTest : public CTimingTest, public ::testing::WithParamInterface<ElapsedCase>
{
};

TEST_P(CTimingElapsedTest, DividesTowardZeroAndLogsTheCountUnchanged)
{
    const ElapsedCase& c = GetParam();
    {
        CTiming timing("ProcessProductInfo", c.milliseconds);
        // Moves the clock while the timer runs. GetElapsed and the line written at the end of the
        // scope then see the same tick and must agree on the count.
        FixedSources::SetTicks(kCTimingStart + c.ticks);
        EXPECT_EQ(timing.GetElapsed(), c.elapsed);
    }
    EXPECT_EQ(TimingMessages(), std::vector<std::string>{c.message});
}

// A millisecond is 10000 ticks and a microsecond 10, so 129999 ticks give 12 and 12999. Integer
// division drops the fraction: -15000 ticks give -1 ms, not -2, and 9 ticks give 0 micros.
INSTANTIATE_TEST_SUITE_P(Units, CTimingElapsedTest,
                         ::testing::Values(ElapsedCase{true, 129999, 12, "ProcessProductInfo : 12 ms\n"},
                                           ElapsedCase{true, -15000, -1, "ProcessProductInfo : -1 ms\n"},
                                           ElapsedCase{false, 129999, 12999, "ProcessProductInfo : 12999 micros\n"},
                                           ElapsedCase{false, -19, -1, "ProcessProductInfo : -1 micros\n"},
                                           ElapsedCase{false, 9, 0, "ProcessProductInfo : 0 micros\n"}));

TEST_F(CTimingTest, NothingIsWrittenAtTheDefaultThreshold)
{
    // SetUp has already named a threshold for timing; this second call replaces it, so the timer's
    // line is expected to be held back.
    Testing::SetLogThresholds(mFolder, "");
    {
        CTiming timing("t", true);
    }
    EXPECT_TRUE(TimingMessages().empty());
}
} // namespace
} // namespace Quindel::LogTest
