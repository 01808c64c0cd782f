#include "Conversion/ConversionHistory.h"
#include "Conversion/ConverterConstants.h"
#include "Driver/Converters.h"
#include "Ground/FileReplacement.h"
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
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Quindel::DriverTest
{
namespace
{
namespace fs = boost::filesystem;
using Fixtures::InstrumentCounts;
using Fixtures::TreeSnapshot;

constexpr int kCorrinInstrumentId = 7;
constexpr std::uint64_t kLongAgo = 1600000000;
// The folder-family instruments (Quorran, Pellow, Dravik, Ombrel, Tessaly),
// and the others.
const std::set<int> kFolderInstruments{2, 3, 4, 5, 6};
const std::set<int> kOtherInstruments{7, 8, 9, 11, 12, 13};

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

    // Each file of the destination carries the save time the history holds
    // for it.
    void ExpectTheHistoryIsTrue() const
    {
        for (const auto& [path, saveTime] : ConversionHistory::GetInstance()->GetEntries())
        {
            JuceQuindelLib::PresetDataId id;
            EXPECT_TRUE(JuceQuindelLib::ReadPresetDataId(path, id)) << path;
            EXPECT_EQ(id.mSaveTime, saveTime) << path;
        }
    }

    // The earlier results as a run long ago left them: every file and its
    // history entry carry kLongAgo, so that a run now stamps other times.
    void AgeTheEarlierResults() const
    {
        for (const auto& [path, bytes] : Fixtures::SnapshotTree(mDestination))
        {
            if (path.back() == '/')
                continue;
            const std::string file = (mDestination / path).string();
            JuceQuindelLib::PresetData data;
            ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(file, data, false)) << path;
            data.mId.mSaveTime = kLongAgo;
            for (JuceQuindelLib::PresetDataId& part : data.mSlotPresets)
                part.mSaveTime = kLongAgo;
            for (std::vector<JuceQuindelLib::PresetDataId>& parts : data.mSlotPresetLists)
                for (JuceQuindelLib::PresetDataId& part : parts)
                    part.mSaveTime = kLongAgo;
            ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(file, data)) << path;
            ConversionHistory::GetInstance()->Record(file, kLongAgo);
        }
        SaveConversionHistory(mResources.string());
    }

    // "Select all" by a fresh driver, then no file but files in the
    // destination and a true history naming each. Answers the presets written.
    int SelectAllByAFreshDriver(const std::set<std::string>& files)
    {
        MakeDriver();
        Scan();
        SelectAll();
        Convert();
        const TreeSnapshot after = Fixtures::SnapshotTree(mDestination);
        EXPECT_EQ(FileNames(after), files);
        ExpectTheHistoryNamesExactly(after);
        ExpectTheHistoryIsTrue();
        return Written(*mDriver);
    }

    // A conversion by this driver in a child process, killed at its
    // killAtSync-th file sync (0: at the sync of the history's new file):
    // a replaced preset is synced just before its rename, so killing at the
    // (k + 1)-th stops the run after its k-th rename. The child's status.
    int KilledConvert(int killAtSync)
    {
        return InChild(
            [this, killAtSync]
            {
                int syncs = 0;
                const auto killAt = [&syncs, killAtSync](int descriptor)
                {
                    const std::string file =
                        fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).filename().string();
                    if (killAtSync == 0 ? file == "converted-temp.csv" : ++syncs == killAtSync)
                        ::raise(SIGKILL);
                    return ::fsync(descriptor) == 0;
                };
                const JuceQuindelLib::Ground::ScopedSyncCalls killing{
                    {killAt, [](int descriptor) { return ::syncfs(descriptor) == 0; }}};
                mDriver->ResetResults();
                mDriver->ConvertAll();
                return 0;
            });
    }

    // Runs job in a child process (the other program, or the killed one); its
    // status as waitpid gives it. The child ends without the test's exit.
    static int InChild(const std::function<int()>& job)
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(job());
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    // Ticks the instrument entries of the converters whose id is in ids and
    // unticks the others.
    static void TickOnly(Converters& driver, const std::set<int>& ids)
    {
        driver.ForEachConverter(
            [&ids](auto&... converters)
            {
                const auto tick = [&ids](IConverter& converter)
                { converter.GetInstrumentEntry().mSelected = ids.count(converter.GetInstrumentId()) != 0; };
                (tick(converters), ...);
            });
    }

    static int Written(const Converters& driver) { return driver.GetConvertedCount() + driver.GetModifiedCount(); }

    // The files of a destination snapshot.
    static std::set<std::string> FileNames(const TreeSnapshot& snapshot)
    {
        std::set<std::string> files;
        for (const auto& [path, bytes] : snapshot)
        {
            if (path.back() != '/')
                files.insert(path);
        }
        return files;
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

// The kill tests fork: they run with the stand-in engine only, whose process
// has no thread of its own at the fork.
class ConvertersKillTest : public ConvertersEndToEndTest
{
};

// A "select all" over earlier results killed after its k-th rename, or
// before its history: the rewritten files carry save times that the history
// does not hold. The next "select all", by a fresh driver, takes each for
// this conversion's result: no "_1" copy, the history naming every file with
// the save time it carries. The run notes its saves before it makes them;
// with the notes lost too (a power loss), the files are compared with what
// the conversion writes.
TEST_P(ConvertersKillTest, AKilledSelectAllOverEarlierResultsLeavesNoCopy)
{
    Scan();
    Convert();
    const int written = Written(*mDriver);
    const std::set<std::string> files = FileNames(Fixtures::SnapshotTree(mDestination));
    ASSERT_GT(written, 2);
    const struct
    {
        const char* mCase;
        int mKillAtSync;
        bool mNotesLost;
    } cases[] = {
        {"after the first rename", 2, false},
        {"after half the renames", written / 2 + 1, false},
        {"before the history", 0, false},
        {"after half the renames, notes lost", written / 2 + 1, true},
        {"before the history, notes lost", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        AgeTheEarlierResults();
        MakeDriver();
        Scan();
        SelectAll();
        const int status = KilledConvert(c.mKillAtSync);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        if (c.mNotesLost)
            fs::remove(mResources / "converted-pending.csv");

        EXPECT_EQ(SelectAllByAFreshDriver(files), written);
    }
}

// A preset the history names whose file is gone is written again by a run
// that is killed before its history. The next run that ends, though it
// converts nothing, leaves a history naming that file with the save time it
// carries; a later "select all" writes no copy.
TEST_P(ConvertersKillTest, AKilledRunThatRewroteAGoneFileLeavesATrueHistory)
{
    Scan();
    Convert();
    const std::set<std::string> files = FileNames(Fixtures::SnapshotTree(mDestination));
    ASSERT_FALSE(files.empty());
    AgeTheEarlierResults();
    const fs::path gone = mDestination / *files.begin();
    fs::remove(gone);

    MakeDriver();
    Scan();
    EXPECT_EQ(mDriver->GetSelectedCount(), ExpectedTotal(&InstrumentCounts::mFailed) + 1);
    const int status = KilledConvert(0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_TRUE(fs::exists(gone));

    MakeDriver();
    Scan();
    Convert();
    EXPECT_EQ(Written(*mDriver), 0);
    ExpectTheHistoryIsTrue();
    EXPECT_NE(ConversionHistory::GetInstance()->Find(gone.string()), std::optional<std::uint64_t>(kLongAgo));

    SelectAllByAFreshDriver(files);
}

// Two conversions at once over one data folder, as two programs: while this
// driver converts the folder instruments, another program's driver tries to
// convert the others. It ends at once, converting and writing nothing, and
// says which program holds the folder. Once the first run has ended, the
// other converts its instruments: the history holds both runs' presets.
TEST_P(ConvertersKillTest, ASecondRunAtOnceEndsAtOnceNamingTheFirst)
{
    Scan();
    TickOnly(*mDriver, kFolderInstruments);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    bool started = false;
    int otherStatus = -1;
    const JuceQuindelLib::Ground::ScopedWriteCall second{
        [&](int descriptor, const char* bytes, std::size_t count)
        {
            if (!std::exchange(started, true))
            {
                otherStatus = InChild(
                    [this, &pipe]
                    {
                        CSingleton<ConversionHistory>::Kill();
                        Converters other(mMaker.string(), mDestination.string());
                        other.ScanAll();
                        TickOnly(other, kOtherInstruments);
                        other.ConvertAll();
                        const std::string refusal = other.GetRefusal();
                        const bool told =
                            ::write(pipe[1], refusal.data(), refusal.size()) == static_cast<ssize_t>(refusal.size());
                        return told ? std::min(Written(other), 100) : 101;
                    });
            }
            return ::write(descriptor, bytes, count);
        }};
    Convert();
    ::close(pipe[1]);
    std::string refusal(512, '\0');
    refusal.resize(static_cast<std::size_t>(std::max<ssize_t>(::read(pipe[0], refusal.data(), refusal.size()), 0)));
    ::close(pipe[0]);

    ASSERT_TRUE(WIFEXITED(otherStatus)) << otherStatus;
    EXPECT_EQ(WEXITSTATUS(otherStatus), 0);
    EXPECT_TRUE(StartsWith(refusal, "Another conversion is running over this data folder (user ")) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(::getpid())), std::string::npos) << refusal;
    const int first = Written(*mDriver);
    EXPECT_GT(first, 0);
    EXPECT_EQ(static_cast<int>(FileNames(Fixtures::SnapshotTree(mDestination)).size()), first);

    MakeDriver();
    Scan();
    TickOnly(*mDriver, kOtherInstruments);
    Convert();
    const TreeSnapshot after = Fixtures::SnapshotTree(mDestination);
    EXPECT_EQ(static_cast<int>(FileNames(after).size()), first + Written(*mDriver));
    ExpectTheHistoryNamesExactly(after);
    ExpectTheHistoryIsTrue();
}

// Another program scanned before this driver's run and converts after it
// has ended: its table would drop this run's entries. It is told to scan
// again; once it has, its run adds its presets to this run's history and
// writes no copy.
TEST_P(ConvertersKillTest, ARunScannedBeforeAnotherRunEndedScansAgain)
{
    int ready[2];
    int go[2];
    int told[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(told), 0);
    char byte = 'x';
    const auto other = [&]
    {
        CSingleton<ConversionHistory>::Kill();
        Converters driver(mMaker.string(), mDestination.string());
        driver.ScanAll();
        TickOnly(driver, kOtherInstruments);
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1)
            return 101;
        driver.ResetResults();
        driver.ConvertAll();
        const std::string refusal = driver.GetRefusal();
        if (::write(told[1], refusal.data(), refusal.size()) != static_cast<ssize_t>(refusal.size()))
            return 101;
        driver.ScanAll();
        driver.ConvertAll();
        return std::min(Written(driver), 100);
    };
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(other());
    ::close(told[1]);
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    Scan();
    TickOnly(*mDriver, kFolderInstruments);
    Convert();
    const int first = Written(*mDriver);
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string refusal(512, '\0');
    refusal.resize(static_cast<std::size_t>(std::max<ssize_t>(::read(told[0], refusal.data(), refusal.size()), 0)));
    for (int descriptor : {ready[0], ready[1], go[0], go[1], told[0]})
        ::close(descriptor);

    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_GT(WEXITSTATUS(status), 0);
    EXPECT_LT(WEXITSTATUS(status), 101);
    EXPECT_EQ(refusal, "Another conversion changed the conversion history since the scan: scan again, then convert");
    MakeDriver();
    const TreeSnapshot after = Fixtures::SnapshotTree(mDestination);
    EXPECT_EQ(static_cast<int>(FileNames(after).size()), first + WEXITSTATUS(status));
    ExpectTheHistoryNamesExactly(after);
    ExpectTheHistoryIsTrue();
}

INSTANTIATE_TEST_SUITE_P(FakeEngine, ConvertersKillTest, ::testing::Values(FAKE_ENGINE));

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

// The data folder and the destination are shared by the machine's users:
// what another user puts there must not make a run write into a file of the
// user's own. Both run with the stand-in engine only.
class ConvertersSharedFolderTest : public ConvertersEndToEndTest
{
protected:
    // The destination as the fixture wrote it, with no history beside it.
    void RestoreTheFixtureState()
    {
        fs::remove_all(mDestination);
        for (const char* name : {"converted.csv", "converted-pending.csv", "converted-temp.csv", "converted.lock"})
            fs::remove_all(mResources / name);
        const std::string prefix = "ProgramData/Quindel/Presets/";
        fs::create_directories(mDestination);
        for (const auto& [path, bytes] : mBefore)
        {
            if (!StartsWith(path, prefix))
                continue;
            if (path.back() == '/')
                fs::create_directories(mRoot / path);
            else
                Fixtures::WriteBytes(mRoot / path, bytes);
        }
        MakeDriver();
    }

    TreeSnapshot DestinationBefore() const
    {
        TreeSnapshot destination;
        const std::string prefix = "ProgramData/Quindel/Presets/";
        for (const auto& [path, bytes] : mBefore)
        {
            if (StartsWith(path, prefix) && path.size() > prefix.size())
                destination[path.substr(prefix.size())] = bytes;
        }
        return destination;
    }
};

// A link at the name of each file a run makes beside the history, pointing
// at a preset of the user's own, and a pipe and a folder at such names: the
// run refuses before it converts anything, naming the file in its log line
// and its error box, and what the link points at keeps every byte.
TEST_P(ConvertersSharedFolderTest, ALinkOrAnotherKindOfFileBesideTheHistoryRefusesTheRun)
{
    const fs::path own = mRoot / "Documents" / "My Lead.qpreset";
    const std::string ownBytes = "the user's own preset, not a history line\r\n";
    enum class Kind
    {
        Link,
        Pipe,
        Folder
    };
    const struct
    {
        const char* mName;
        Kind mKind;
    } cases[] = {
        {"converted.lock", Kind::Link}, {"converted-pending.csv", Kind::Link}, {"converted-temp.csv", Kind::Link},
        {"converted.csv", Kind::Link},  {"converted-pending.csv", Kind::Pipe}, {"converted.lock", Kind::Folder},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mName) + (c.mKind == Kind::Link ? " link" : " other kind"));
        RestoreTheFixtureState();
        Fixtures::WriteBytes(own, ownBytes);
        const fs::path planted = mResources / c.mName;
        if (c.mKind == Kind::Link)
            fs::create_symlink(own, planted);
        else if (c.mKind == Kind::Pipe)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            fs::create_directory(planted);
        MakeDriver();
        Scan();
        const Testing::LogCapture log;
        Convert();

        const std::string reason = "The file " + CSingleton<Resources>::GetInstance()->GetResourcesFolder() + "/" +
                                   c.mName +
                                   " beside the conversion history is a link or not a regular file, and is left as "
                                   "it is: nothing was converted";
        EXPECT_EQ(mDriver->GetRefusal(), reason);
        EXPECT_EQ(log.Matching({reason}).size(), 1u);
        EXPECT_EQ(Written(*mDriver) + mDriver->GetFailedCount(), 0);
        EXPECT_EQ(Fixtures::SnapshotTree(mDestination), DestinationBefore());
        EXPECT_EQ(Fixtures::ReadBytes(own), ownBytes);
        if (c.mKind == Kind::Link)
            EXPECT_EQ(fs::read_symlink(planted), own);
        EXPECT_EQ(Fixtures::SnapshotTree(mResources).size(), 1u);
        fs::remove_all(planted);
    }
}

// An output folder (a pack's, or a product's with its packs) moved away, or
// replaced by a file, while a run is held at its third save into it; the
// run is a first run or a "select all" over earlier results. Its history then
// names each file in the destination with the save time it carries, the
// synced folders' ones included, and none that is gone. The next run (once
// the user has put the folder back in place of the file) writes what is
// missing, with no copy.
TEST_P(ConvertersSharedFolderTest, AnOutputFolderGoneMidRunLeavesATrueHistory)
{
    Scan();
    Convert();
    const std::set<std::string> complete = FileNames(Fixtures::SnapshotTree(mDestination));
    const fs::path away = mRoot / "moved away";
    const std::string userFile = "a file of the user's at the folder's name";
    const struct
    {
        const char* mCase;
        bool mProduct;
        bool mByFile;
        bool mSelectAll;
    } cases[] = {
        {"pack folder moved, first run", false, false, false},
        {"pack folder replaced by a file, first run", false, true, false},
        {"product folder moved, select all", true, false, true},
        {"product folder replaced by a file, select all", true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        RestoreTheFixtureState();
        fs::remove_all(away);
        if (c.mSelectAll)
        {
            Scan();
            Convert();
            AgeTheEarlierResults();
            MakeDriver();
        }
        Scan();
        if (c.mSelectAll)
            SelectAll();

        std::map<std::string, int> saves;
        fs::path gone;
        const Testing::LogCapture log;
        {
            const JuceQuindelLib::Ground::ScopedWriteCall holding{
                [&](int descriptor, const char* bytes, std::size_t count)
                {
                    const fs::path folder =
                        fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).parent_path();
                    const std::string root = mDestination.string() + "/";
                    if (gone.empty() && StartsWith(folder.string(), root) && ++saves[folder.string()] == 3)
                    {
                        const std::string relative = folder.string().substr(root.size());
                        gone = c.mProduct ? mDestination / relative.substr(0, relative.find('/')) : folder;
                        fs::rename(gone, away);
                        if (c.mByFile)
                            Fixtures::WriteBytes(gone, userFile);
                    }
                    return ::write(descriptor, bytes, count);
                }};
            Convert();
        }
        ASSERT_FALSE(gone.empty());
        EXPECT_EQ(log.Matching({"The folder ", "was gone while presets were saved into it: made again"}).empty(),
                  c.mByFile);
        EXPECT_FALSE(log.Matching({"was moved, removed or replaced while presets were saved into it"}).empty());
        ExpectTheHistoryIsTrue();
        TreeSnapshot after = Fixtures::SnapshotTree(mDestination);
        if (c.mByFile)
        {
            EXPECT_EQ(Fixtures::ReadBytes(gone), userFile);
            after.erase(fs::relative(gone, mDestination).generic_string());
        }
        ExpectTheHistoryNamesExactly(after);
        EXPECT_LT(FileNames(after).size(), complete.size());
        // The user puts the folder back in place of the file, with the files
        // saved into it before, which no history names now.
        if (c.mByFile)
        {
            fs::remove(gone);
            fs::rename(away, gone);
        }

        MakeDriver();
        Scan();
        Convert();
        // The twin of the save that found the folder gone stays in the folder
        // put back, hidden, until a save into it clears it.
        TreeSnapshot next = Fixtures::SnapshotTree(mDestination);
        for (auto entry = next.begin(); entry != next.end();)
            entry = JuceQuindelLib::Ground::IsReplacementTwinName(fs::path(entry->first).filename().string())
                        ? next.erase(entry)
                        : std::next(entry);
        EXPECT_EQ(FileNames(next), complete);
        EXPECT_GE(Written(*mDriver), static_cast<int>(complete.size() - FileNames(after).size()));
        ExpectTheHistoryNamesExactly(next);
        ExpectTheHistoryIsTrue();
    }
}

// A link another user put at the name of a result, to a file of the user's
// own, in a "select all" over earlier results (the name is taken), or to a
// name where such a file would be made, in a first run (the save there fails
// with its line): what the link points at keeps every byte, or is not made,
// and the link stays.
TEST_P(ConvertersSharedFolderTest, ALinkAtAResultsNameIsNotWrittenThrough)
{
    Scan();
    Convert();
    const std::string result = *FileNames(Fixtures::SnapshotTree(mDestination)).begin();
    const fs::path own = mRoot / "Documents" / "My Lead.qpreset";
    const fs::path notYet = mRoot / "Documents" / "not yet";
    const std::string ownBytes = "the user's own preset\r\n";
    for (const bool selectAll : {true, false})
    {
        SCOPED_TRACE(selectAll ? "select all, a link to a file" : "first run, a link to no file");
        RestoreTheFixtureState();
        if (selectAll)
        {
            Scan();
            Convert();
            MakeDriver();
        }
        Fixtures::WriteBytes(own, ownBytes);
        const fs::path link = mDestination / result;
        fs::create_directories(link.parent_path());
        fs::remove(link);
        fs::create_symlink(selectAll ? own : notYet, link);
        Scan();
        SelectAll();
        const Testing::LogCapture log;
        Convert();
        // A name taken by what is not the earlier result gets the "_1" rule;
        // a name where nothing is found is saved at.
        EXPECT_EQ(log.Matching({"Failed to write data to " + link.string(),
                                "a link or not a regular file is there, left as it is"})
                      .size(),
                  selectAll ? 0u : 1u);
        EXPECT_EQ(Fixtures::ReadBytes(own), ownBytes);
        EXPECT_FALSE(fs::exists(notYet));
        EXPECT_EQ(fs::read_symlink(link), selectAll ? own : notYet);
    }
}

INSTANTIATE_TEST_SUITE_P(FakeEngine, ConvertersSharedFolderTest, ::testing::Values(FAKE_ENGINE));

// The Corrin files hold the stand-in's value pairs, or chunks the real engine made.
INSTANTIATE_TEST_SUITE_P(FakeEngine, ConvertersEndToEndTest, ::testing::Values(FAKE_ENGINE));
INSTANTIATE_TEST_SUITE_P(RealEngine, ConvertersEndToEndTest, ::testing::Values(REAL_ENGINE));
} // namespace
} // namespace Quindel::DriverTest
