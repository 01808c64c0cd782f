#include "Conversion/ConversionHistory.h"
#include "Conversion/ConverterConstants.h"
#include "Driver/Converters.h"
#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "OldTree.h"
#include "Preset/PresetFiles.h"
#include "Resources/Resources.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "TreeFiles.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace Quindel::DriverTest
{
namespace
{
namespace fs = boost::filesystem;
using Fixtures::InstrumentCounts;
using Fixtures::TreeSnapshot;

constexpr int kCorrinInstrumentId = 7;

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A found preset across two scans: its product and old file.
std::string RecordKey(const IConverter& converter, const ConvertedPreset& record)
{
    return converter.GetNewProductName() + ":" + fs::path(record.mSourcePath).string();
}

// The whole old tree of every instrument, converted through the real driver
// on a worker thread, as the converter window runs it; the Corrin converter
// loads the stand-in engine or the real one.
class ConvertersEndToEndTest : public ::testing::TestWithParam<const char*>
{
protected:
    ConvertersEndToEndTest()
        : mRoot(mTree.Path()), mMaker(mRoot / "ProgramData" / "Quindel"), mDestination(mMaker / "Presets"),
          mResources(mRoot / "resources")
    {
        fs::create_directories(mResources);
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mResources.string());
        mExpected =
            Fixtures::WriteOldTree(mMaker, mDestination, GetParam(),
                                   std::string(GetParam()) == REAL_ENGINE ? Fixtures::CorrinChunks::EngineMade
                                                                          : Fixtures::CorrinChunks::StandInPairs);
        mBefore = Fixtures::SnapshotTree(mRoot);
        MakeDriver();
    }

    // A fresh driver that reads the history from "converted.csv" only.
    void MakeDriver()
    {
        mDriver.reset();
        CSingleton<ConversionHistory>::Kill();
        mDriver = std::make_unique<Converters>(mMaker.string(), mDestination.string());
    }

    void RunOnWorker(void (Converters::*job)())
    {
        std::thread worker([this, job] { ((*mDriver).*job)(); });
        worker.join();
        EXPECT_TRUE(mDriver->IsFinished());
    }

    void Scan() { RunOnWorker(&Converters::ScanAll); }
    void Convert()
    {
        mDriver->ResetResults();
        RunOnWorker(&Converters::ConvertAll);
    }

    // Calls check with every converter and what the fixture expects of it,
    // in member order. A converter for which the tree holds nothing must find
    // nothing.
    void ForEachInstrument(const std::function<void(const IConverter&, const InstrumentCounts&)>& check)
    {
        mDriver->ForEachConverter(
            [&](const auto&... converters)
            {
                const auto one = [&](const IConverter& converter)
                {
                    SCOPED_TRACE(converter.GetNewProductName());
                    check(converter, ExpectedFor(converter.GetNewProductName()));
                };
                (one(converters), ...);
            });
    }

    InstrumentCounts ExpectedFor(const std::string& newProduct) const
    {
        for (const InstrumentCounts& counts : mExpected)
        {
            if (counts.mNewProduct == newProduct)
                return counts;
        }
        return InstrumentCounts{newProduct};
    }

    // The fixture's instruments that the driver holds, in member order.
    std::vector<InstrumentCounts> DriverInstruments()
    {
        std::vector<InstrumentCounts> held;
        ForEachInstrument([&](const IConverter&, const InstrumentCounts& counts) { held.push_back(counts); });
        return held;
    }

    int ExpectedTotal(int InstrumentCounts::*field)
    {
        int total = 0;
        for (const InstrumentCounts& counts : DriverInstruments())
            total += counts.*field;
        return total;
    }

    // Ticks every found preset, as "select all" in the window does.
    void SelectAll()
    {
        mDriver->ForEachConverter(
            [](auto&... converters)
            {
                const auto all = [](IConverter& converter)
                {
                    for (ConvertedPreset& record : converter.GetPresets())
                        record.mSelected = true;
                };
                (all(converters), ...);
            });
    }

    void UntickInstrument(int instrumentId)
    {
        mDriver->ForEachConverter(
            [instrumentId](auto&... converters)
            {
                const auto untick = [instrumentId](IConverter& converter)
                {
                    if (converter.GetInstrumentId() == instrumentId)
                        converter.GetInstrumentEntry().mSelected = false;
                };
                (untick(converters), ...);
            });
    }

    // Every destination file is named by the history, and nothing else is.
    void ExpectTheHistoryNamesExactly(const TreeSnapshot& results) const
    {
        std::set<std::string> files;
        for (const auto& [path, bytes] : results)
        {
            if (path.back() != '/')
                files.insert((mDestination / path).string());
        }
        std::set<std::string> named;
        for (const auto& [path, saveTime] : ConversionHistory::GetInstance()->GetEntries())
            named.insert(path);
        EXPECT_EQ(named, files);
    }

    // A conversion whose batch cannot be synced, then a run with the sync
    // working: by the same driver, or by a fresh one after a restart.
    void ConvertAgainAfterAFailedSync(bool freshDriver)
    {
        Scan();
        // The Corrin converter names a multi that one driver converts a
        // second time "<name> Copy", by a rule of its own: a second run of
        // the same driver leaves it out.
        if (!freshDriver)
            UntickInstrument(kCorrinInstrumentId);
        {
            const Testing::LogCapture log;
            const JuceQuindelLib::Ground::ScopedSyncCalls failing{
                {[](int) { return true; }, [](int) { return false; }}};
            Convert();
        }
        const int written = mDriver->GetConvertedCount() + mDriver->GetModifiedCount();
        ASSERT_GT(written, 0);
        EXPECT_FALSE(fs::exists(mResources / "converted.csv"));
        EXPECT_TRUE(ConversionHistory::GetInstance()->GetEntries().empty());
        const TreeSnapshot results = Fixtures::SnapshotTree(mDestination);

        if (freshDriver)
        {
            MakeDriver();
            Scan();
        }
        Convert();
        EXPECT_EQ(mDriver->GetConvertedCount() + mDriver->GetModifiedCount(), written);
        EXPECT_EQ(Fixtures::SnapshotTree(mDestination), results);
        ExpectTheHistoryNamesExactly(results);
        EXPECT_TRUE(fs::exists(mResources / "converted.csv"));
    }

    TreeSnapshot OldTreeNow() const
    {
        TreeSnapshot old;
        for (const auto& [path, bytes] : Fixtures::SnapshotTree(mRoot))
        {
            if (!StartsWith(path, "ProgramData/Quindel/Presets/") && !StartsWith(path, "resources/"))
                old[path] = bytes;
        }
        return old;
    }

    Testing::TempFolder mTree;
    fs::path mRoot;
    fs::path mMaker;
    fs::path mDestination;
    fs::path mResources;
    std::vector<InstrumentCounts> mExpected;
    TreeSnapshot mBefore;
    std::unique_ptr<Converters> mDriver;
};

TEST_P(ConvertersEndToEndTest, HoldsTheElevenConvertersInTheirOrder)
{
    std::vector<std::string> held;
    std::vector<std::string> expected;
    ForEachInstrument([&](const IConverter& converter, const InstrumentCounts&)
                      { held.push_back(converter.GetNewProductName()); });
    for (const InstrumentCounts& counts : mExpected)
        expected.push_back(counts.mNewProduct);
    EXPECT_EQ(held, expected);
    EXPECT_EQ(held.size(), 11u);
}

TEST_P(ConvertersEndToEndTest, ConvertsTheWholeOldTree)
{
    Scan();
    ForEachInstrument(
        [](const IConverter& converter, const InstrumentCounts& expected)
        {
            EXPECT_EQ(static_cast<int>(converter.GetPresets().size()), expected.mFound);
            EXPECT_EQ(converter.GetSelectedCount(), expected.mFound);
        });
    EXPECT_EQ(mDriver->GetSelectedCount(), ExpectedTotal(&InstrumentCounts::mFound));

    Convert();
    ForEachInstrument(
        [](const IConverter& converter, const InstrumentCounts& expected)
        {
            EXPECT_EQ(converter.GetConvertedCount(), expected.mConverted);
            EXPECT_EQ(converter.GetModifiedCount(), expected.mModified);
            EXPECT_EQ(converter.GetFailedCount(), expected.mFailed);
        });
    EXPECT_EQ(mDriver->GetConvertedCount(), ExpectedTotal(&InstrumentCounts::mConverted));
    EXPECT_EQ(mDriver->GetModifiedCount(), ExpectedTotal(&InstrumentCounts::mModified));
    EXPECT_EQ(mDriver->GetFailedCount(), ExpectedTotal(&InstrumentCounts::mFailed));

    // Every written file reads back as the new product's preset, one per
    // success, each recorded in the history.
    std::map<std::string, int> instrumentIds;
    ForEachInstrument([&](const IConverter& converter, const InstrumentCounts&)
                      { instrumentIds[converter.GetNewProductName()] = converter.GetInstrumentId(); });
    std::map<std::string, int> written;
    for (const auto& [path, bytes] : Fixtures::SnapshotTree(mDestination))
    {
        if (path.back() == '/')
            continue;
        SCOPED_TRACE(path);
        const std::string product = path.substr(0, path.find('/'));
        EXPECT_TRUE(StartsWith(path, product + "/User/"));
        JuceQuindelLib::PresetData data;
        ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile((mDestination / path).string(), data, false));
        EXPECT_EQ(data.mId.mInstrumentId, instrumentIds[product]);
        EXPECT_EQ(data.mId.mComment, kDefaultComment);
        EXPECT_FALSE(data.mId.mIsFactory);
        EXPECT_TRUE(ConversionHistory::GetInstance()->Find((mDestination / path).string()).has_value());
        ++written[product];
    }
    for (const InstrumentCounts& expected : DriverInstruments())
        EXPECT_EQ(written[expected.mNewProduct], expected.mConverted + expected.mModified) << expected.mNewProduct;

    // Presets without a pack, in every family, lie under the default pack
    // (or, for a bank name that filters to nothing, under "_").
    for (const char* saved :
         {"Pellow V3/User/Zelmo4 to Zelmo5/No Pack Name", "Ilvane V2/User/Zelmo4 to Zelmo5/No Designer",
          "Varn V2/User/_/Lead", "Corrix V3/User/Zelmo4 to Zelmo5/Loose"})
        EXPECT_TRUE(fs::is_regular_file(mDestination / saved)) << saved;

    const TreeSnapshot afterFirst = Fixtures::SnapshotTree(mRoot);
    EXPECT_EQ(afterFirst.count("resources/converted.csv"), 1u);
    EXPECT_EQ(afterFirst.count("resources/converted-temp.csv"), 0u);
    std::map<std::string, std::int32_t> firstStatuses;
    ForEachInstrument(
        [&](const IConverter& converter, const InstrumentCounts&)
        {
            for (const ConvertedPreset& record : converter.GetPresets())
                firstStatuses[RecordKey(converter, record)] = record.mStatus;
        });

    // A new driver reads the history back: every converted preset, with or
    // without a pack, is offered unticked, the failed ones ticked, and
    // converting again writes nothing new.
    MakeDriver();
    Scan();
    ForEachInstrument(
        [&](const IConverter& converter, const InstrumentCounts& expected)
        {
            EXPECT_EQ(static_cast<int>(converter.GetPresets().size()), expected.mFound);
            EXPECT_EQ(converter.GetSelectedCount(), expected.mFailed);
            for (const ConvertedPreset& record : converter.GetPresets())
                EXPECT_EQ(record.mSelected, firstStatuses[RecordKey(converter, record)] == kStatusFailed)
                    << record.mBank << "/" << record.mName;
        });
    Convert();
    EXPECT_EQ(mDriver->GetFailedCount(), ExpectedTotal(&InstrumentCounts::mFailed));
    EXPECT_EQ(mDriver->GetConvertedCount() + mDriver->GetModifiedCount(), 0);
    const TreeSnapshot afterSecond = Fixtures::SnapshotTree(mRoot);
    EXPECT_EQ(afterSecond, afterFirst);
    for (const auto& [path, bytes] : afterSecond)
    {
        if (StartsWith(path, "ProgramData/Quindel/Presets/"))
        {
            EXPECT_EQ(path.find("_1"), std::string::npos) << path;
        }
    }

    // Only the destination and the resources folder changed.
    EXPECT_EQ(OldTreeNow(),
              [this]
              {
                  TreeSnapshot old;
                  for (const auto& [path, bytes] : mBefore)
                  {
                      if (!StartsWith(path, "ProgramData/Quindel/Presets/") && !StartsWith(path, "resources/"))
                          old[path] = bytes;
                  }
                  return old;
              }());
    for (const auto& [path, bytes] : mBefore)
        EXPECT_EQ(afterSecond.count(path), 1u) << "removed: " << path;
}

TEST_P(ConvertersEndToEndTest, AStopBeforeConvertingWritesNothingButTheHistory)
{
    Scan();
    EXPECT_FALSE(mDriver->RequestStop());
    EXPECT_TRUE(mDriver->RequestStop());
    Convert();
    EXPECT_EQ(mDriver->GetConvertedCount() + mDriver->GetModifiedCount() + mDriver->GetFailedCount(), 0);
    for (const auto& [path, bytes] : Fixtures::SnapshotTree(mDestination))
        EXPECT_EQ(path.back(), '/') << path;
    EXPECT_TRUE(fs::exists(mResources / "converted.csv"));
}

// The path an open descriptor names.
std::string DescriptorPath(int descriptor)
{
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).string();
}

// The converted presets are new files: none is synced on its own; the job
// syncs their file system once, with every preset in place and no history
// yet, and only then writes (and syncs) the history. A run that writes no
// preset has nothing to sync but the history.
TEST_P(ConvertersEndToEndTest, SyncsThePresetsOnceBeforeTheHistoryNamesThem)
{
    std::vector<std::string> calls;
    int presetsAtTheSync = -1;
    const auto countPresets = [this]
    {
        int files = 0;
        for (const auto& [path, bytes] : Fixtures::SnapshotTree(mDestination))
            files += path.back() != '/';
        return files;
    };
    const JuceQuindelLib::Ground::ScopedSyncCalls counting{
        {[&](int descriptor)
         {
             calls.push_back("file " + fs::path(DescriptorPath(descriptor)).filename().string());
             return true;
         },
         [&](int)
         {
             calls.push_back(fs::exists(mResources / "converted.csv") ? "file system after the history"
                                                                      : "file system");
             presetsAtTheSync = countPresets();
             return true;
         }}};
    Scan();
    Convert();
    const int written = mDriver->GetConvertedCount() + mDriver->GetModifiedCount();
    ASSERT_GT(written, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"file system", "file converted-temp.csv"}));
    EXPECT_EQ(presetsAtTheSync, written);
    EXPECT_EQ(countPresets(), written);

    calls.clear();
    MakeDriver();
    Scan();
    Convert();
    EXPECT_EQ(mDriver->GetConvertedCount() + mDriver->GetModifiedCount(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"file converted-temp.csv"}));
}

// Presets that cannot be made durable are not named: the old history stays,
// and the failure is logged.
TEST_P(ConvertersEndToEndTest, AFailedSyncLeavesTheHistoryAsItWas)
{
    const Testing::LogCapture log;
    const JuceQuindelLib::Ground::ScopedSyncCalls failing{{[](int) { return true; }, [](int) { return false; }}};
    Scan();
    Convert();
    EXPECT_GT(mDriver->GetConvertedCount() + mDriver->GetModifiedCount(), 0);
    EXPECT_FALSE(fs::exists(mResources / "converted.csv"));
    EXPECT_EQ(log.Matching({"Failed to sync the converted presets, the conversion history is left as it was"}).size(),
              1u);
}

TEST_P(ConvertersEndToEndTest, AFailedSyncLeavesNothingForTheSameDriversNextRunToCopy)
{
    ConvertAgainAfterAFailedSync(false);
}

TEST_P(ConvertersEndToEndTest, AFailedSyncLeavesNothingForAFreshDriverToCopy)
{
    ConvertAgainAfterAFailedSync(true);
}

// A run that ended before writing its history (killed, or its machine gone)
// leaves presets that no history names. The next run over the same tree, with
// the history as before that run, takes each file that holds its preset: no
// "_1" copy, every file as it was, and the same history as an uninterrupted
// run writes.
TEST_P(ConvertersEndToEndTest, ARunAfterOneThatNeverWroteItsHistoryWritesNoCopy)
{
    Scan();
    Convert();
    const TreeSnapshot results = Fixtures::SnapshotTree(mDestination);
    const TreeSnapshot uninterrupted = Fixtures::SnapshotTree(mResources);
    fs::remove(mResources / "converted.csv");

    MakeDriver();
    Scan();
    EXPECT_EQ(mDriver->GetSelectedCount(), ExpectedTotal(&InstrumentCounts::mFound));
    Convert();
    EXPECT_EQ(mDriver->GetConvertedCount(), ExpectedTotal(&InstrumentCounts::mConverted));
    EXPECT_EQ(mDriver->GetModifiedCount(), ExpectedTotal(&InstrumentCounts::mModified));
    EXPECT_EQ(Fixtures::SnapshotTree(mDestination), results);
    EXPECT_EQ(Fixtures::SnapshotTree(mResources), uninterrupted);
    ExpectTheHistoryNamesExactly(results);
}

// A destination full to the last byte, and "select all" converting the
// earlier results again: no save can write its twin, so every earlier result
// stays byte for byte, as does the history that names them, and the log says
// why.
TEST_P(ConvertersEndToEndTest, AFullDiskKeepsEveryEarlierResult)
{
    Scan();
    Convert();
    const TreeSnapshot before = Fixtures::SnapshotTree(mRoot);

    MakeDriver();
    Scan();
    SelectAll();
    const Testing::LogCapture log;
    const JuceQuindelLib::Ground::ScopedWriteCall full{[](int, const char*, std::size_t)
                                                       {
                                                           errno = ENOSPC;
                                                           return ssize_t{-1};
                                                       }};
    Convert();
    EXPECT_EQ(mDriver->GetConvertedCount() + mDriver->GetModifiedCount(), 0);
    EXPECT_EQ(mDriver->GetFailedCount(), ExpectedTotal(&InstrumentCounts::mFound));
    EXPECT_EQ(Fixtures::SnapshotTree(mRoot), before);
    EXPECT_FALSE(log.Matching({"Failed to write data to ", "No space left on device"}).empty());
}

TEST_P(ConvertersEndToEndTest, TheReportListsEveryFoundPreset)
{
    Scan();
    Convert();
    std::ostringstream out;
    mDriver->WriteReport(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("- Pads :: Pad :: Warm Pad :: Success\n"), std::string::npos);
    EXPECT_NE(text.find("- Leads :: Lead :: A Name Much Longer Than 21 :: Success\n"), std::string::npos);
    EXPECT_NE(text.find("- Multis :: Multi :: Broken Multi :: Failure\n"), std::string::npos);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(lines,
              2 * DriverInstruments().size() + static_cast<std::size_t>(ExpectedTotal(&InstrumentCounts::mFound)));
}

// The Corrin files hold the stand-in's value pairs, or chunks the real engine made.
INSTANTIATE_TEST_SUITE_P(FakeEngine, ConvertersEndToEndTest, ::testing::Values(FAKE_ENGINE));
INSTANTIATE_TEST_SUITE_P(RealEngine, ConvertersEndToEndTest, ::testing::Values(REAL_ENGINE));
} // namespace
} // namespace Quindel::DriverTest
