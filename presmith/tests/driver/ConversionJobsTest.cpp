/*
 * Runs the scan and conversion jobs over eleven fake converters and checks their order, their
 * handling of a stop or an exception, the floating-point mode of the thread and the report text.
 * The fixture passes the same finished and stop flags to both jobs; the fakes and the history
 * callback append to one journal, which the tests compare with the expected lines. Hooks on a fake
 * raise the stop or throw from inside a job. A conversion works on the presets an earlier scan
 * found, so the tests scan first.
 */
#include "Driver/ConversionJobs.h"
#include "FakeConverter.h"

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace Quindel::DriverTest
{
namespace
{
const char* const kNames[] = {"Varnet",  "Feldon",  "Corrin", "Ombrel", "Dravik", "Pellow",
                              "Quorran", "Tessaly", "Sollex", "Ilvane", "Brisko"};

// Eleven fakes in the driver's order, with the job flags and a journal.
class ConversionJobsTest : public ::testing::Test
{
protected:
    ConversionJobsTest()
    {
        for (std::size_t i = 0; i < mFakes.size(); ++i)
        {
            mFakes[i].mName = kNames[i];
            mFakes[i].mJournal = &mJournal;
            mFakes[i].mPresetsToFind = 2;
        }
    }

    void Scan()
    {
        // std::apply spreads the array into eleven separate arguments, so the job gets each fake
        // as an argument of its own.
        std::apply([this](auto&... fakes) { ConversionJobs::ScanAll(mFinished, mStop, fakes...); }, mFakes);
    }

    void Convert()
    {
        const auto writeHistory = [this] { mJournal.push_back("history"); };
        std::apply([&](auto&... fakes) { ConversionJobs::ConvertAll(mFinished, mStop, writeHistory, fakes...); },
                   mFakes);
    }

    // Builds the lines for the first count converters: "scan" and 3 give "Varnet scan", "Feldon
    // scan" and "Corrin scan".
    std::vector<std::string> Expected(const char* what, std::size_t count) const
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back(std::string(kNames[i]) + " " + what);
        return lines;
    }

    std::array<FakeConverter, 11> mFakes;
    std::vector<std::string> mJournal;
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mStop{false};
};

// Keeps the logger's lines for the lifetime.
class LogLines : public CLog::Output
{
public:
    LogLines() { CSingleton<CLog>::GetInstance()->mOutput = this; }
    // Leaves the logger without an output rather than with the previous one, so two of these must
    // not overlap.
    ~LogLines() { CSingleton<CLog>::GetInstance()->mOutput = nullptr; }
    void Write(const std::string& line) override { mLines.push_back(line); }
    std::vector<std::string> mLines;
};

TEST_F(ConversionJobsTest, BothJobsVisitEveryConverterInOrder)
{
    Scan();
    EXPECT_EQ(mJournal, Expected("scan", 11));
    EXPECT_TRUE(mFinished.load());

    mJournal.clear();
    Convert();
    std::vector<std::string> expected = Expected("convert", 11);
    expected.push_back("history");
    EXPECT_EQ(mJournal, expected);
    EXPECT_TRUE(mFinished.load());
}

TEST_F(ConversionJobsTest, AStopBeforeTheJobsSkipsEveryConverterButTheHistoryIsWritten)
{
    mStop = true;
    Scan();
    EXPECT_TRUE(mJournal.empty());
    EXPECT_TRUE(mFinished.load());
    for (const FakeConverter& fake : mFakes)
        EXPECT_TRUE(fake.GetPresets().empty());

    // The stop flag is still set here: no converter runs, yet the history callback does.
    Convert();
    EXPECT_EQ(mJournal, std::vector<std::string>{"history"});
    EXPECT_TRUE(mFinished.load());
}

TEST_F(ConversionJobsTest, AStopDuringTheThirdConverterLetsItEndAndSkipsTheRest)
{
    mFakes[2].mOnScan = [this] { mStop = true; };
    Scan();
    EXPECT_EQ(mJournal, Expected("scan", 3));
    EXPECT_EQ(mFakes[2].GetPresets().size(), 2u);

    // A full scan without the hook gives the later converters presets; otherwise the zero count of
    // the fourth would prove nothing about the stop.
    mStop = false;
    mFakes[2].mOnScan = nullptr;
    Scan();
    mFakes[2].mOnConvert = [this] { mStop = true; };
    mJournal.clear();
    Convert();
    std::vector<std::string> expected = Expected("convert", 3);
    expected.push_back("history");
    EXPECT_EQ(mJournal, expected);
    EXPECT_EQ(mFakes[2].GetConvertedCount(), 2);
    EXPECT_EQ(mFakes[3].GetConvertedCount(), 0);
}

TEST_F(ConversionJobsTest, AnUntickedInstrumentIsNotConverted)
{
    Scan();
    mFakes[1].GetInstrumentEntry().mSelected = false;
    mJournal.clear();
    Convert();
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "Feldon convert"), 0);
    EXPECT_EQ(mJournal.size(), 11u); // ten converters and the history
    EXPECT_EQ(mFakes[1].GetConvertedCount(), 0);
}

TEST_F(ConversionJobsTest, AFailingConverterIsLoggedByNameAndTheJobGoesOn)
{
    const struct
    {
        const char* job;
        std::function<void()> failure;
        const char* logged;
    } cases[] = {
        {"scan", [] { throw std::runtime_error("disk gone"); }, "Failed to scan the presets of Corrin : disk gone"},
        {"scan", [] { throw 42; }, "Failed to scan the presets of Corrin : unknown error"},
        {"convert", [] { throw std::runtime_error("disk full"); },
         "Failed to convert the presets of Corrin : disk full"},
        {"convert", [] { throw 42; }, "Failed to convert the presets of Corrin : unknown error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        // Clears the hook of the previous case, so the preparing scan succeeds and the failure is
        // met in the job under test alone.
        mFakes[2].mOnScan = nullptr;
        mFakes[2].mOnConvert = nullptr;
        Scan();
        const bool scanning = std::string(c.job) == "scan";
        (scanning ? mFakes[2].mOnScan : mFakes[2].mOnConvert) = c.failure;
        mJournal.clear();
        // Made after the preparing scan, so that the single expected line comes from the failing
        // job.
        LogLines log;

        scanning ? Scan() : Convert();

        EXPECT_TRUE(mFinished.load());
        // The failing converter has its journal line too: 11 for a scan, and 11 plus the history
        // for a conversion.
        EXPECT_EQ(mJournal.size(), scanning ? 11u : 12u);
        ASSERT_EQ(log.mLines.size(), 1u);
        EXPECT_TRUE(std::regex_search(log.mLines[0], std::regex(R"(\| preset +\| error +\| )"))) << log.mLines[0];
        EXPECT_NE(log.mLines[0].find(c.logged), std::string::npos) << log.mLines[0];
        // The converter after the failing one shows that the job went on. The scan cases come
        // first, when nothing is converted yet, hence 0.
        EXPECT_EQ(mFakes[3].GetConvertedCount(), scanning ? 0 : 2);
    }
}

TEST_F(ConversionJobsTest, ThePresetsAFailedConversionDidNotReachCountAsFailed)
{
    Scan();
    // Each of the two fakes converts one preset and then throws. The second preset of the first is
    // unticked, so it stays not converted; that of the second is ticked and becomes failed.
    mFakes[0].mConvertUpTo = 1;
    mFakes[0].mOnConvert = [] { throw std::runtime_error("broken"); };
    mFakes[0].GetPresets()[1].mSelected = false;
    mFakes[1].mConvertUpTo = 1;
    mFakes[1].mOnConvert = [] { throw std::runtime_error("broken"); };
    Convert();
    // Converted before the failure, unticked, and not reached.
    EXPECT_EQ(mFakes[0].GetPresets()[0].mStatus, kStatusConverted);
    EXPECT_EQ(mFakes[0].GetPresets()[1].mStatus, kStatusNotConverted);
    EXPECT_EQ(mFakes[1].GetPresets()[1].mStatus, kStatusFailed);
}

TEST_F(ConversionJobsTest, DenormalsAreFlushedOnlyWhileConverting)
{
    // Starts true so that the check fails if the worker never stores its result. The jobs run on
    // their own thread because the floating-point mode belongs to a thread, and the test's own
    // stays untouched.
    bool flushedAfter = true;
    std::thread worker(
        [&]
        {
            Scan();
            Convert();
            flushedAfter = Platform::AreDenormalsFlushed();
        });
    worker.join();
    for (const FakeConverter& fake : mFakes)
        EXPECT_TRUE(fake.mSawDenormalsFlushed) << fake.mName;
    EXPECT_FALSE(flushedAfter);
}

TEST_F(ConversionJobsTest, AfterConvertingTheThreadKeepsDenormalsWhateverItHadBefore)
{
    constexpr std::uint32_t kRoundTowardZero = 0x6000;
    constexpr std::uint32_t kFlushBits = 0x8040;
    std::uint32_t after = 0;
    std::thread worker(
        [&]
        {
            Scan();
            // Flushing already when the job starts, and rounding toward zero.
            Platform::SetFloatingPointControl(Platform::kDefaultFloatingPointControl | kRoundTowardZero | kFlushBits);
            Convert();
            after = Platform::GetFloatingPointControl();
        });
    worker.join();
    // The flush bits are cleared although they were set before the job, while the rounding mode
    // set by the caller survives.
    EXPECT_EQ(after & kFlushBits, 0u);
    EXPECT_EQ(after & kRoundTowardZero, kRoundTowardZero);
    for (const FakeConverter& fake : mFakes)
        EXPECT_TRUE(fake.mSawDenormalsFlushed) << fake.mName;
}

TEST_F(ConversionJobsTest, CountsAreSummedAndMayBeReadWhileAJobRuns)
{
    for (FakeConverter& fake : mFakes)
        fake.mPresetsToFind = 300;
    // Of 11 x 300 = 3300 presets, 300 become modified and 300 failed, which leaves 9 x 300 = 2700
    // converted.
    mFakes[4].mStatusToGive = kStatusModified;
    mFakes[5].mStatusToGive = kStatusFailed;
    const auto sum = [this](int (IConverter::*count)() const) {
        return std::apply([count](const auto&... fakes) { return ConversionJobs::SumCounts(count, fakes...); }, mFakes);
    };

    std::atomic<bool> done{false};
    std::thread worker(
        [&]
        {
            Scan();
            Convert();
            done = true;
        });
    while (!done.load())
    {
        // The job may be anywhere in its work here, so just the upper limits hold; exact sums are
        // checked after the join.
        EXPECT_LE(sum(&IConverter::GetSelectedCount), 3300);
        EXPECT_LE(sum(&IConverter::GetConvertedCount), 2700);
    }
    worker.join();
    EXPECT_EQ(sum(&IConverter::GetSelectedCount), 3300);
    EXPECT_EQ(sum(&IConverter::GetConvertedCount), 2700);
    EXPECT_EQ(sum(&IConverter::GetModifiedCount), 300);
    EXPECT_EQ(sum(&IConverter::GetFailedCount), 300);
}

TEST(ConversionReport, ListsEveryPresetWithItsResult)
{
    FakeConverter fake;
    fake.mName = "Pellow";
    fake.mPresetsToFind = 4;
    fake.Scan();
    // Statuses 0 to 3 in turn; 1 and 2 are both reported as Success.
    for (std::size_t i = 0; i < 4; ++i)
        fake.SetPresetStatus(i, static_cast<std::int32_t>(i));

    std::ostringstream out;
    ConversionJobs::WriteReport(out, fake);

    const std::string rule(42, '-');
    EXPECT_EQ(out.str(), rule +
                             "\n"
                             "- Bank :: Type :: Pellow 0 :: Not converted\n"
                             "- Bank :: Type :: Pellow 1 :: Success\n"
                             "- Bank :: Type :: Pellow 2 :: Success\n"
                             "- Bank :: Type :: Pellow 3 :: Failure\n" +
                             rule + "\n");
}
} // namespace
} // namespace Quindel::DriverTest
