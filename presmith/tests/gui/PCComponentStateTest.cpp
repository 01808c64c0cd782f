// The panel's states from its build to the end of a scan, and a scan that
// finds nothing.
#include "PanelHarness.h"

#include "widgets/buttons/Button.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

namespace Quindel::PanelTest
{
namespace
{
// Holds a panel that is built but not scanned, so that each test drives the states itself.
class PCComponentStateTest : public ::testing::Test
{
protected:
    // Member initialisers run before this body, so the panel is built first and the presets are
    // written after it. That works because a scan reads the folders only when it is started.
    PCComponentStateTest() { WriteTenPresetInstrument(mFolders.mMaker); }

    bool Enabled(const char* name) { return ButtonChild(*mPanel, name).isEnabled(); }

    PanelFolders mFolders;
    std::unique_ptr<PCComponent> mPanel = MakePanel();
};

TEST_F(PCComponentStateTest, BeforeTheFirstScanOnlyScanCanBeClicked)
{
    EXPECT_TRUE(Enabled(PCComponent::kScanName));
    EXPECT_FALSE(Enabled(PCComponent::kConvertName));
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "Click on scan to discover presets available for conversion");
    EXPECT_EQ(Text(*mPanel, PCComponent::kVersionName), "Version: 1.0.0.29");
    EXPECT_FALSE(mPanel->isTimerRunning());
    // No root row at all before the first scan, unlike a scan that finds nothing, which leaves a
    // root without children.
    EXPECT_EQ(Tree(*mPanel).GetRootItem(), nullptr);
}

TEST_F(PCComponentStateTest, AScanShowsItsCountAndFillsTheTreeOneTickAfterItsEnd)
{
    // The click does its work at once: buttons, boxes, tree clicks and timer have all changed
    // before the first tick.
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kScanName));
    EXPECT_FALSE(Enabled(PCComponent::kScanName));
    EXPECT_FALSE(Enabled(PCComponent::kConvertName));
    EXPECT_FALSE(Child(*mPanel, PCComponent::kWarningBoxName).isVisible());
    EXPECT_FALSE(Child(*mPanel, PCComponent::kErrorBoxName).isVisible());
    EXPECT_FALSE(Tree(*mPanel).AreClicksEnabled());
    // The ticks below are made by hand with timerCallback, so the test doesn't depend on when the
    // 100 ms timer fires.
    ASSERT_TRUE(mPanel->isTimerRunning());
    EXPECT_EQ(mPanel->getTimerInterval(), 100);

    // The tick that sees the end shows the count, and nothing else yet.
    WaitUntilFinished(*mPanel);
    mPanel->timerCallback();
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "Scanning presets. (10)");
    EXPECT_EQ(Tree(*mPanel).GetRootItem(), nullptr);
    EXPECT_FALSE(Enabled(PCComponent::kScanName));
    EXPECT_TRUE(mPanel->isTimerRunning());

    // The second tick stops the timer, fills the tree and gives the buttons back.
    mPanel->timerCallback();
    EXPECT_FALSE(mPanel->isTimerRunning());
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "10 presets selected for conversion");
    EXPECT_TRUE(Enabled(PCComponent::kScanName));
    EXPECT_TRUE(Enabled(PCComponent::kConvertName));
    EXPECT_TRUE(Tree(*mPanel).AreClicksEnabled());

    const TreeViewItem* const root = Tree(*mPanel).GetRootItem();
    // Stops the test here, since the checks below read through root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Presets to convert");
    // The root only holds the instruments together: it has no record and isn't shown.
    EXPECT_EQ(root->GetRecord(), nullptr);
    EXPECT_FALSE(Tree(*mPanel).GetInnerTree().isRootItemVisible());
    EXPECT_EQ(SubRowNames(*root), std::vector<std::string>{kTenPresetInstrument});
    TreeViewItem& instrument = SubRow(*root, kTenPresetInstrument);
    // Instruments start open and banks closed, so the banks can be seen at once but not their
    // presets.
    EXPECT_TRUE(instrument.isOpen());
    EXPECT_TRUE(instrument.IsChecked());
    EXPECT_EQ(SubRowNames(instrument), std::vector<std::string>{"Ten Pack"});
    TreeViewItem& bank = SubRow(instrument, "Ten Pack");
    EXPECT_FALSE(bank.isOpen());
    // Sorted by name: "A Folder" comes before "Another" because a space sorts before 'n'.
    EXPECT_EQ(SubRowNames(bank),
              (std::vector<std::string>{"A Folder Name Longer Than 21", "Another Name Longer Than 21", "Broken",
                                        "Plain 0", "Plain 1", "Plain 2", "Plain 3", "Plain 4", "Plain 5", "Plain 6"}));
}

TEST_F(PCComponentStateTest, AScanEmptiesTheTreeAtItsStart)
{
    // The first scan gives the second one a filled tree to empty.
    Scan(*mPanel);
    ASSERT_NE(Tree(*mPanel).GetRootItem(), nullptr);
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kScanName));
    // The rows would point to records the scan rebuilds.
    EXPECT_EQ(Tree(*mPanel).GetRootItem(), nullptr);
    RunJobToEnd(*mPanel);
    EXPECT_EQ(SubRowNames(*Tree(*mPanel).GetRootItem()), std::vector<std::string>{kTenPresetInstrument});
}

// A conversion needs one tick after its end where a scan needs two: its tree is already there, so
// the summary and the buttons come together.
TEST_F(PCComponentStateTest, AConversionShowsItsProgressAndEndsInTheSameTick)
{
    Scan(*mPanel);
    Click(*mPanel, ButtonChild(*mPanel, PCComponent::kConvertName));
    EXPECT_FALSE(Enabled(PCComponent::kScanName));
    EXPECT_FALSE(Enabled(PCComponent::kConvertName));
    EXPECT_FALSE(Tree(*mPanel).AreClicksEnabled());
    EXPECT_EQ(mPanel->getTimerInterval(), 100);
    WaitUntilFinished(*mPanel);
    mPanel->timerCallback();
    EXPECT_FALSE(mPanel->isTimerRunning());
    EXPECT_EQ(Text(*mPanel, PCComponent::kInfoBoxName), "7 / 10 presets successfully converted");
    EXPECT_TRUE(Enabled(PCComponent::kScanName));
    EXPECT_TRUE(Enabled(PCComponent::kConvertName));
    EXPECT_TRUE(Tree(*mPanel).AreClicksEnabled());
}

// Has a fixture of its own because PCComponentStateTest writes presets, and here there must be
// none.
class PCComponentEmptyTest : public ::testing::Test
{
protected:
    PanelFolders mFolders;
};

// No maker's folder at all, or one without any old preset.
TEST_F(PCComponentEmptyTest, AScanThatFindsNothingLeavesAnEmptyTreeAndEnablesBothButtons)
{
    for (const bool withMakerFolder : {false, true})
    {
        // Names the pass in a failure message, as both run the same checks.
        SCOPED_TRACE(withMakerFolder);
        // create_directories also makes the missing parents of the destination.
        if (withMakerFolder)
            fs::create_directories(mFolders.mDestination);
        // Each pass gets a new panel, built once the folders are in the state to be tested.
        auto panel = MakePanel();
        Scan(*panel);
        EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName), "0 presets selected for conversion");
        EXPECT_TRUE(ButtonChild(*panel, PCComponent::kScanName).isEnabled());
        EXPECT_TRUE(ButtonChild(*panel, PCComponent::kConvertName).isEnabled());
        ASSERT_NE(Tree(*panel).GetRootItem(), nullptr);
        EXPECT_EQ(Tree(*panel).GetRootItem()->getNumSubItems(), 0);

        // Convert can be clicked with nothing to do: the job still ends with a summary, and no
        // warning or error box appears.
        Convert(*panel);
        EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName), "0 / 0 presets successfully converted");
        EXPECT_FALSE(Child(*panel, PCComponent::kWarningBoxName).isVisible());
        EXPECT_FALSE(Child(*panel, PCComponent::kErrorBoxName).isVisible());
    }
}
} // namespace
} // namespace Quindel::PanelTest
