// Conversions through the panel: the summary texts and boxes, the selection
// the tree gives the driver, and the history seen by the next scan.
#include "PanelHarness.h"

#include "Conversion/ConversionLock.h"
#include "OldTree.h"
#include "TestSupport/LogCapture.h"
#include "TreeFiles.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace Quindel::PanelTest
{
namespace
{
// The snapshot lists folders too, with a trailing '/'. They are dropped, so the size of the result
// is the number of files and an empty folder tree counts as nothing written.
std::vector<std::string> WrittenFiles(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& [path, bytes] : Fixtures::SnapshotTree(folder))
        if (path.back() != '/')
            files.push_back(path);
    return files;
}

// Starts each test with ten presets on disk, already scanned and all selected.
class PCComponentTenPresetsTest : public ::testing::Test
{
protected:
    PCComponentTenPresetsTest()
    {
        // The instrument has to be on disk before the scan, which would otherwise find nothing to
        // convert.
        WriteTenPresetInstrument(mFolders.mMaker);
        mPanel = MakePanel();
        Scan(*mPanel);
    }

    SmartComponent& Box(const char* name) { return Child(*mPanel, name); }
    // Rows are looked up again at each call rather than kept, because a scan or a new panel
    // replaces them.
    TreeViewItem& Instrument() { return SubRow(*Tree(*mPanel).GetRootItem(), kTenPresetInstrument); }
    TreeViewItem& Preset(const std::string& name) { return SubRow(SubRow(Instrument(), "Ten Pack"), name); }

    // Declared before the panel, so the folders are still there while the panel is being
    // destroyed.
    PanelFolders mFolders;
    std::unique_ptr<PCComponent> mPanel;
};

TEST_F(PCComponentTenPresetsTest, TheSummaryCountsEveryOutcome)
{
    // The capture has to begin before the conversion, or the line about the broken preset would be
    // missed.
    Testing::LogCapture log;
    Convert(*mPanel);
    // The three outcomes don't overlap: 7 converted, 2 modified and 1 failed make up the 10
    // selected.
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "7 / 10 presets successfully converted");
    EXPECT_TRUE(Box(PCComponent::kWarningBoxName).isVisible());
    EXPECT_EQ(Text(*mPanel, PCComponent::kWarningBoxName), "2 / 10 presets modified or renamed");
    EXPECT_TRUE(Box(PCComponent::kErrorBoxName).isVisible());
    EXPECT_EQ(Text(*mPanel, PCComponent::kErrorBoxName), "Failed to convert 1 / 10 presets");
    EXPECT_FALSE(log.Matching({"| preset ", "pack/bank/broken/Parametres"}).empty());
    // 7 converted and 2 modified presets give one file each; the failed one leaves none.
    EXPECT_EQ(WrittenFiles(mFolders.mDestination).size(), 9u);

    // The same outcomes are kept in the records behind the rows, one preset checked for each
    // status.
    EXPECT_EQ(Preset("Plain 0").GetRecord()->mStatus, kStatusConverted);
    EXPECT_EQ(Preset("A Folder Name Longer Than 21").GetRecord()->mStatus, kStatusModified);
    EXPECT_EQ(Preset("Broken").GetRecord()->mStatus, kStatusFailed);
}

TEST_F(PCComponentTenPresetsTest, AConversionWithoutFailuresKeepsTheOldErrorBoxUntilARowIsClicked)
{
    Convert(*mPanel);
    // The second conversion runs on the records of the first scan, so the repaired preset is
    // converted without a new one.
    RepairBrokenPreset(mFolders.mMaker);
    Convert(*mPanel);
    EXPECT_EQ(mPanel->GetConverters().GetFailedCount(), 0);
    // With no failure there is no new error text, and the box keeps the one from the first run
    // although the failed count is now 0.
    EXPECT_TRUE(Box(PCComponent::kErrorBoxName).isVisible());
    EXPECT_EQ(Text(*mPanel, PCComponent::kErrorBoxName), "Failed to convert 1 / 10 presets");
    EXPECT_TRUE(Box(PCComponent::kWarningBoxName).isVisible());

    // The click unticks one of the ten selected presets, which gives 9. It also rewrites the info
    // box and hides both other boxes, which ends the old summary.
    ClickRow(Preset("Plain 3"));
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "9 presets selected for conversion");
    EXPECT_FALSE(Box(PCComponent::kWarningBoxName).isVisible());
    EXPECT_FALSE(Box(PCComponent::kErrorBoxName).isVisible());
}

// Another conversion holds the data folder: the panel's conversion writes
// nothing and its error box says who holds it.
TEST_F(PCComponentTenPresetsTest, AConversionRefusedForAnotherOneSaysWhoHoldsTheFolder)
{
    // Held until the end of the test, so the panel's conversion meets it. The path comes from the
    // resources folder, the one the panel uses as well.
    const ConversionLock other(GetConversionLockPath(mFolders.mResources.string()));
    // Without the lock the panel would convert normally and every check below would fail for the
    // wrong reason.
    ASSERT_TRUE(other.IsHeld());
    Testing::LogCapture log;
    Convert(*mPanel);
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "0 / 10 presets successfully converted");
    EXPECT_TRUE(Box(PCComponent::kErrorBoxName).isVisible());
    const std::string refusal = Text(*mPanel, PCComponent::kErrorBoxName);
    // rfind with position 0 tests for a prefix. The user name after it depends on the machine, so
    // it isn't compared.
    EXPECT_EQ(refusal.rfind("Another conversion is running over this data folder (user ", 0), 0u) << refusal;
    // The other lock belongs to this same process, so the text has to carry this process's own
    // number.
    EXPECT_NE(refusal.find(", process " + std::to_string(::getpid()) + "): nothing was converted"), std::string::npos)
        << refusal;
    // The refusal is logged once for the whole conversion, not once for each of the ten presets.
    EXPECT_EQ(log.Matching({"| preset ", refusal}).size(), 1u);
    EXPECT_TRUE(WrittenFiles(mFolders.mDestination).empty());
}

// A link another user put at the notes' name, to a file of the user's own:
// the panel's conversion writes nothing, and its error box names the file.
TEST_F(PCComponentTenPresetsTest, AConversionRefusedForALinkBesideTheHistoryNamesIt)
{
    // Placed beside the destination folder and not in it, so WrittenFiles doesn't count it.
    const fs::path own = mFolders.mDestination.parent_path() / "own file";
    Fixtures::WriteBytes(own, "the user's own bytes");
    fs::create_symlink(own, mFolders.mResources / "converted-pending.csv");
    Testing::LogCapture log;
    Convert(*mPanel);
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "0 / 10 presets successfully converted");
    EXPECT_TRUE(Box(PCComponent::kErrorBoxName).isVisible());
    const std::string refusal = Text(*mPanel, PCComponent::kErrorBoxName);
    EXPECT_NE(refusal.find("converted-pending.csv beside the conversion history is a link or not a regular file"),
              std::string::npos)
        << refusal;
    EXPECT_EQ(log.Matching({"| preset ", refusal}).size(), 1u);
    EXPECT_TRUE(WrittenFiles(mFolders.mDestination).empty());
    // Unchanged bytes show that nothing was written through the link.
    EXPECT_EQ(Fixtures::ReadBytes(own), "the user's own bytes");
}

TEST_F(PCComponentTenPresetsTest, PresetsTheHistoryListsAreFoundButNotSelected)
{
    Convert(*mPanel);
    // The order matters: the old panel is gone before ForgetHistory runs and before the next one
    // is built, so the new scan can't lean on the old panel's rows or records.
    mPanel.reset();
    PanelFolders::ForgetHistory();
    mPanel = MakePanel();
    Scan(*mPanel);

    // Only the failed preset is offered again.
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "1 presets selected for conversion");
    const std::vector<TreeViewItem*> presets = PresetRows(Instrument());
    EXPECT_EQ(presets.size(), 10u);
    // One comparison covers both directions: "Broken" has to be ticked and the nine others must
    // not be.
    for (const TreeViewItem* row : presets)
        EXPECT_EQ(row->IsChecked(), row->GetName() == "Broken") << row->GetName();
    // One ticked preset of ten leaves the bank partial, and the instrument above it as well.
    EXPECT_TRUE(Instrument().IsPartial());
    EXPECT_TRUE(SubRow(Instrument(), "Ten Pack").IsPartial());
}

TEST_F(PCComponentTenPresetsTest, AnUntickedInstrumentSkipsItsConverter)
{
    // The scan left the instrument ticked, so a single click unticks it, and its presets with it.
    ClickRow(Instrument());
    EXPECT_FALSE(Instrument().IsChecked());
    EXPECT_FALSE(Instrument().GetRecord()->mSelected);
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "0 presets selected for conversion");

    Convert(*mPanel);
    // A skipped converter doesn't add to the total either: 0 / 0 here, against 0 / 10 when a
    // conversion is refused.
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "0 / 0 presets successfully converted");
    EXPECT_TRUE(WrittenFiles(mFolders.mDestination).empty());
    for (const TreeViewItem* row : PresetRows(Instrument()))
        EXPECT_EQ(row->GetRecord()->mStatus, kStatusNotConverted) << row->GetName();
}

// The whole old tree of every instrument, the Corrin programs through the
// stand-in engine.
class PCComponentOldTreeTest : public ::testing::Test
{
protected:
    // Adds up one count over all instruments; the member pointer chooses which, so
    // Sum(&Fixtures::InstrumentCounts::mFound) is the number of presets a full scan finds.
    int Sum(int Fixtures::InstrumentCounts::*field) const
    {
        int sum = 0;
        for (const Fixtures::InstrumentCounts& counts : mExpected)
            sum += counts.*field;
        return sum;
    }

    PanelFolders mFolders;
    // Its initialiser writes the tree into the folders above, so it has to stay declared after
    // mFolders. The returned counts are what the tests expect of the panel.
    std::vector<Fixtures::InstrumentCounts> mExpected =
        Fixtures::WriteOldTree(mFolders.mMaker, mFolders.mDestination, FAKE_ENGINE);
};

TEST_F(PCComponentOldTreeTest, TheTreeAndTheSummaryCoverEveryInstrument)
{
    auto panel = MakePanel();
    Scan(*panel);
    const int found = Sum(&Fixtures::InstrumentCounts::mFound);
    EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName), std::to_string(found) + " presets selected for conversion");
    // The tree names instruments by their old product, while the expected counts are keyed by the
    // new one.
    const std::vector<std::string> instruments = SubRowNames(*Tree(*panel).GetRootItem());
    EXPECT_EQ(instruments,
              (std::vector<std::string>{"Brisko V", "Corrin V2", "Dravik V2", "Feldon V", "Ilvane V", "Ombrel V2",
                                        "Pellow V2", "Quorran V2", "Sollex V", "Tessaly V2", "Varnet V"}));
    EXPECT_TRUE(std::is_sorted(instruments.begin(), instruments.end()));
    EXPECT_EQ(static_cast<int>(PresetRows(*Tree(*panel).GetRootItem()).size()), found);

    Convert(*panel);
    // Everything found is selected after a first scan, so the found count is the total in all
    // three texts.
    const std::string selected = " / " + std::to_string(found);
    EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName), std::to_string(Sum(&Fixtures::InstrumentCounts::mConverted)) +
                                                           selected + " presets successfully converted");
    EXPECT_EQ(Text(*panel, PCComponent::kWarningBoxName),
              std::to_string(Sum(&Fixtures::InstrumentCounts::mModified)) + selected + " presets modified or renamed");
    EXPECT_EQ(Text(*panel, PCComponent::kErrorBoxName),
              "Failed to convert " + std::to_string(Sum(&Fixtures::InstrumentCounts::mFailed)) + selected + " presets");
}

TEST_F(PCComponentOldTreeTest, WithoutTheEngineTheOtherInstrumentsStillConvert)
{
    // The engine is removed and the capture started before MakePanel, because the panel reports
    // the missing library while it is being built, not at the scan.
    const fs::path engine = GetEngineLibraryPath(mFolders.mMaker.string());
    fs::remove(engine);
    Testing::LogCapture log;
    auto panel = MakePanel();
    EXPECT_EQ(log.Matching({"| preset ", engine.string() + " doesn't exist"}).size(), 1u);
    Scan(*panel);
    const std::vector<std::string> instruments = SubRowNames(*Tree(*panel).GetRootItem());
    EXPECT_EQ(std::count(instruments.begin(), instruments.end(), "Corrin V2"), 0);
    // Ten of the eleven instruments are left: only the one that needs the engine drops out.
    EXPECT_EQ(instruments.size(), 10u);

    Convert(*panel);
    // Found by its new product name, "Corrix V3"; the tree shows the same instrument as "Corrin
    // V2".
    const auto corrin =
        std::find_if(mExpected.begin(), mExpected.end(),
                     [](const Fixtures::InstrumentCounts& counts) { return counts.mNewProduct == "Corrix V3"; });
    ASSERT_NE(corrin, mExpected.end());
    // The missing instrument's presets leave the total as well as the converted count, so they
    // aren't reported as failures.
    const int found = Sum(&Fixtures::InstrumentCounts::mFound) - corrin->mFound;
    const int converted = Sum(&Fixtures::InstrumentCounts::mConverted) - corrin->mConverted;
    EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName),
              std::to_string(converted) + " / " + std::to_string(found) + " presets successfully converted");
}
} // namespace
} // namespace Quindel::PanelTest
