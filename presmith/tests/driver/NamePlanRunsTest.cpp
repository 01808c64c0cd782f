// Two old presets whose names give one file in one folder (one name twice, a
// leading dot, two long names cut to one), and a pair of different names, through
// the real driver: the first run, a "select all" by a fresh driver, the
// window's run again, and runs after the user deleted or edited a result or
// kept a file of their own at the first preset's name. After each, every old
// preset is in exactly one file of its own, told by its marker value, and
// "converted.csv" names each result with the save time it carries.
#include "Conversion/ConversionHistory.h"
#include "Driver/Converters.h"
#include "Preset/PresetFiles.h"
#include "PresetFileFixtures.h"
#include "Resources/Resources.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

namespace Quindel::DriverTest
{
namespace
{
namespace fs = boost::filesystem;
using JuceQuindelLib::PresetData;

constexpr float kFirstMarker = 0.25f;
constexpr float kSecondMarker = 0.75f;
// The value of a file the user saved, not a conversion.
constexpr float kUsersMarker = 0.5f;
constexpr std::uint64_t kUsersSaveTime = 4000000000;

struct NamePair
{
    const char* mCase;
    std::string mFirst;
    std::string mSecond;
    // The files the first run gives them, and the one the first preset is
    // given when a file of the user's holds its own.
    std::string mFirstFile;
    std::string mSecondFile;
    std::string mFirstElsewhere;
};

void PrintTo(const NamePair& pair, std::ostream* out)
{
    *out << pair.mCase;
}

const NamePair kPairs[] = {
    {"OneNameTwice", "Init", "Init", "Init", "Init_1", "Init_2"},
    {"LeadingDot", ".Pad", "Pad", "Pad", "Pad_1", "Pad_2"},
    {"TwoNamesCutToOne", "Twenty One Characters A", "Twenty One Characters B", "Twenty One Characters",
     "Twenty One Characters_1", "Twenty One Characters_2"},
    {"DifferentNames", "Lead", "Bass", "Lead", "Bass", "Lead_1"},
};

enum class NamePlanRun
{
    kFirst,
    kSelectAllByAFreshDriver,
    // Convert pressed again, without a scan.
    kWindowConvertsAgain,
    kWindowScansSelectsAllAndConverts,
    kAfterTheUserDeletedTheFirstResult,
    kAfterTheUserEditedTheFirstResult,
    kAfterAFileOfTheUsersAtTheFirstName,
};

const NamePlanRun kRuns[] = {
    NamePlanRun::kFirst,
    NamePlanRun::kSelectAllByAFreshDriver,
    NamePlanRun::kWindowConvertsAgain,
    NamePlanRun::kWindowScansSelectsAllAndConverts,
    NamePlanRun::kAfterTheUserDeletedTheFirstResult,
    NamePlanRun::kAfterTheUserEditedTheFirstResult,
    NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName,
};

const char* RunName(NamePlanRun run)
{
    switch (run)
    {
    case NamePlanRun::kFirst: return "First";
    case NamePlanRun::kSelectAllByAFreshDriver: return "SelectAllByAFreshDriver";
    case NamePlanRun::kWindowConvertsAgain: return "WindowConvertsAgain";
    case NamePlanRun::kWindowScansSelectsAllAndConverts: return "WindowScansSelectsAllAndConverts";
    case NamePlanRun::kAfterTheUserDeletedTheFirstResult: return "AfterTheUserDeletedTheFirstResult";
    case NamePlanRun::kAfterTheUserEditedTheFirstResult: return "AfterTheUserEditedTheFirstResult";
    case NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName: return "AfterAFileOfTheUsersAtTheFirstName";
    }
    return "";
}

// The two presets as the Ilvane converter finds them, in this order, and the
// driver over them.
class NamePlanRunsTest : public ::testing::TestWithParam<std::tuple<NamePair, NamePlanRun>>
{
protected:
    NamePlanRunsTest()
        : mRoot(mTree.Path()), mMaker(mRoot / "ProgramData" / "Quindel"),
          mPack(mMaker / "Presets" / "Ilvane V2" / "User" / "Pads"), mResources(mRoot / "resources")
    {
        fs::create_directories(mResources);
        fs::create_directories(mMaker / "Presets" / "Ilvane V2");
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mResources.string());
        const NamePair& pair = Pair();
        WriteOld("1", pair.mFirst, kFirstMarker);
        WriteOld("2", pair.mSecond, kSecondMarker);
    }

    const NamePair& Pair() const { return std::get<0>(GetParam()); }

    // The old preset file (name) holding a preset named preset; the files'
    // names give the scan's order.
    void WriteOld(const std::string& name, const std::string& preset, float marker) const
    {
        const fs::path file = Fixtures::GetOldPresetFolder(mMaker, "Ilvane V") / "User" / "Pads" / name;
        ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(
            file.string(), Fixtures::MakeOldPreset(preset, "Pads", "Pad", {{"Marker", marker}})));
    }

    // A file the user saved at name, holding kUsersMarker.
    void SaveAsTheUser(const std::string& name) const
    {
        PresetData data = Fixtures::MakeOldPreset(name, "Pads", "Pad", {{"Marker", kUsersMarker}});
        data.mId.mPack = "Pads";
        data.mId.mSaveTime = kUsersSaveTime;
        ASSERT_TRUE(JuceQuindelLib::SavePresetToFile((mPack / name).string(), data));
    }

    void MakeDriver()
    {
        mDriver.reset();
        CSingleton<ConversionHistory>::Kill();
        mDriver = std::make_unique<Converters>(mMaker.string(), (mMaker / "Presets").string());
    }

    void RunOnWorker(void (Converters::*job)())
    {
        std::thread worker([this, job] { ((*mDriver).*job)(); });
        worker.join();
    }

    void Scan() { RunOnWorker(&Converters::ScanAll); }

    // Answers the presets written, as the summary counts them.
    int Convert()
    {
        mDriver->ResetResults();
        RunOnWorker(&Converters::ConvertAll);
        EXPECT_EQ(mDriver->GetFailedCount(), 0);
        return mDriver->GetConvertedCount() + mDriver->GetModifiedCount();
    }

    void SelectAll()
    {
        for (ConvertedPreset& record : Records())
            record.mSelected = true;
    }

    std::vector<ConvertedPreset>& Records()
    {
        return mDriver->ForEachConverter([](auto&, auto&, auto&, auto&, auto&, auto&, auto&, auto&, auto&,
                                            IConverter& ilvane,
                                            auto&) -> std::vector<ConvertedPreset>& { return ilvane.GetPresets(); });
    }

    // The tree's state of both records: ticked, and converted unchanged since.
    void ExpectState(bool firstTicked, bool firstUnchanged, const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<ConvertedPreset>& records = Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].mSelected, firstTicked);
        EXPECT_EQ(records[0].mAlreadyConverted, firstUnchanged);
        EXPECT_FALSE(records[1].mSelected);
        EXPECT_TRUE(records[1].mAlreadyConverted);
    }

    // Each file of the pack folder and the marker it holds.
    std::map<std::string, float> Results() const
    {
        std::map<std::string, float> results;
        for (fs::directory_iterator it(mPack), end; it != end; ++it)
        {
            PresetData data;
            EXPECT_TRUE(JuceQuindelLib::LoadPresetFromFile(it->path().string(), data, false)) << it->path();
            results[it->path().filename().string()] = data.mParamValues["Marker"];
        }
        return results;
    }

    // "converted.csv" names every file that holds a converted preset with
    // the save time that file carries.
    void ExpectTheHistoryNamesEachResult() const
    {
        const ConversionHistory::Entries written =
            ReadConversionHistoryLines(GetConversionHistoryPath(mResources.string()));
        for (const auto& [name, marker] : Results())
        {
            if (marker == kUsersMarker)
                continue;
            const std::string path = (mPack / name).string();
            JuceQuindelLib::PresetDataId id;
            ASSERT_TRUE(JuceQuindelLib::ReadPresetDataId(path, id)) << name;
            const auto found = written.find(path);
            ASSERT_NE(found, written.end()) << name;
            EXPECT_EQ(found->second, id.mSaveTime) << name;
        }
    }

    Testing::TempFolder mTree;
    fs::path mRoot;
    fs::path mMaker;
    fs::path mPack;
    fs::path mResources;
    std::unique_ptr<Converters> mDriver;
};

TEST_P(NamePlanRunsTest, EveryPresetIsInOneFileOfItsOwnNamedByTheHistory)
{
    const NamePair& pair = Pair();
    const NamePlanRun run = std::get<1>(GetParam());
    std::map<std::string, float> expected{{pair.mFirstFile, kFirstMarker}, {pair.mSecondFile, kSecondMarker}};
    if (run == NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName)
    {
        SaveAsTheUser(pair.mFirstFile);
        expected = {
            {pair.mFirstFile, kUsersMarker}, {pair.mSecondFile, kSecondMarker}, {pair.mFirstElsewhere, kFirstMarker}};
    }

    MakeDriver();
    Scan();
    EXPECT_EQ(Convert(), 2);
    EXPECT_EQ(Results(), expected);
    ExpectTheHistoryNamesEachResult();

    switch (run)
    {
    case NamePlanRun::kFirst: break;
    case NamePlanRun::kSelectAllByAFreshDriver:
    case NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName:
        MakeDriver();
        Scan();
        SelectAll();
        EXPECT_EQ(Convert(), 2);
        break;
    case NamePlanRun::kWindowConvertsAgain: EXPECT_EQ(Convert(), 2); break;
    case NamePlanRun::kWindowScansSelectsAllAndConverts:
        Scan();
        ExpectState(false, true, "scanned again");
        SelectAll();
        EXPECT_EQ(Convert(), 2);
        break;
    case NamePlanRun::kAfterTheUserDeletedTheFirstResult:
        fs::remove(mPack / pair.mFirstFile);
        Scan();
        ExpectState(true, false, "scanned after the delete");
        EXPECT_EQ(Convert(), 1);
        break;
    case NamePlanRun::kAfterTheUserEditedTheFirstResult:
        SaveAsTheUser(pair.mFirstFile);
        Scan();
        ExpectState(false, false, "scanned after the edit");
        SelectAll();
        EXPECT_EQ(Convert(), 2);
        expected = {
            {pair.mFirstFile, kUsersMarker}, {pair.mSecondFile, kSecondMarker}, {pair.mFirstElsewhere, kFirstMarker}};
        break;
    }
    EXPECT_EQ(Results(), expected);
    ExpectTheHistoryNamesEachResult();

    // A later scan judges each preset by its own planned file: the second is
    // converted and unchanged, and so is the first but where the user's file
    // holds its name (saved since the history named it, or never named).
    MakeDriver();
    Scan();
    if (run == NamePlanRun::kAfterTheUserEditedTheFirstResult)
        ExpectState(false, false, "scanned by a fresh driver");
    else
        ExpectState(run == NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName,
                    run != NamePlanRun::kAfterAFileOfTheUsersAtTheFirstName, "scanned by a fresh driver");
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<NamePair, NamePlanRun>>& info)
{
    return std::string(std::get<0>(info.param).mCase) + "_" + RunName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Pairs, NamePlanRunsTest,
                         ::testing::Combine(::testing::ValuesIn(kPairs), ::testing::ValuesIn(kRuns)), CaseName);
} // namespace
} // namespace Quindel::DriverTest
