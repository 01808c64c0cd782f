// Steps of the preset menu find their preset by what identifies it, and a
// rebuild without a browser controller gives no step instead of throwing.
#include "PresetMenuTest.h"

#include <functional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
struct ChangeCase
{
    const char* mName;
    std::function<void(PresetDataId&)> mChange;
    // Whether the changed identity is still the stored preset.
    bool mSamePreset;
};

class PresetPopupMenuIdentity : public PresetMenuTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// A preset indexed afresh differs in its save time, comment, favourite or
// characteristics; it is still found (Soft Bass's first item is 2, Warm Lead
// follows). Another name, pack, instrument or factory flag is another preset.
TEST_P(PresetPopupMenuIdentity, StepsFindThePresetByItsIdentity)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    PresetDataId changed = Stored("Soft Bass");
    GetParam().mChange(changed);
    menu.SetSelectedPresetDataId(changed);
    if (GetParam().mSamePreset)
    {
        EXPECT_EQ(menu.Next(), 3u);
        EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Warm Lead")));
    }
    else
    {
        const std::size_t step = menu.Next();
        EXPECT_EQ(step, menu.GetItems().size());
        EXPECT_EQ(menu.GetSelectedPresetDataId(), changed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PresetPopupMenuIdentity,
    ::testing::Values(ChangeCase{"SaveTime", [](PresetDataId& id) { id.mSaveTime += 60; }, true},
                      ChangeCase{"Comment", [](PresetDataId& id) { id.mComment = "edited"; }, true},
                      ChangeCase{"Favourite", [](PresetDataId& id) { id.mIsFavourite = !id.mIsFavourite; }, true},
                      ChangeCase{"Characteristics", [](PresetDataId& id) { id.mCharacteristics.push_back("Dark"); },
                                 true},
                      ChangeCase{"Name", [](PresetDataId& id) { id.mName = "Soft Bass 2"; }, false},
                      ChangeCase{"Pack", [](PresetDataId& id) { id.mPack = "Joe's Pads"; }, false},
                      ChangeCase{"Instrument", [](PresetDataId& id) { id.mInstrumentId = 8; }, false},
                      ChangeCase{"Factory", [](PresetDataId& id) { id.mIsFactory = true; }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.mName); });

using PresetPopupMenuStepFaults = PresetMenuTest;

// The chosen item is kept when the same preset comes back indexed afresh:
// the step goes on from there (Joe's Pad chosen at 16; its first item is
// earlier).
TEST_F(PresetPopupMenuStepFaults, TheSamePresetIndexedAfreshKeepsItsItem)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    {
        ScopedMenuAnswer last(16);
        ASSERT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), 16);
    }
    PresetDataId reindexed = menu.GetSelectedPresetDataId();
    reindexed.mSaveTime += 60;
    menu.SetSelectedPresetDataId(reindexed);
    EXPECT_EQ(menu.Previous(), 14u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
}

// The ticks follow the same identity: every item of the re-indexed
// current preset is ticked, no other.
TEST_F(PresetPopupMenuStepFaults, AReindexedCurrentPresetIsTicked)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    PresetDataId reindexed = Stored("Warm Lead");
    reindexed.mSaveTime += 60;
    reindexed.mComment = "edited";
    menu.SetSelectedPresetDataId(reindexed);
    menu.Show(PresetPopupMenu::kPackMenu, false);
    std::vector<std::string> ticked;
    const std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries)
    {
        for (const MenuEntry& entry : entries)
        {
            if (entry.mSubMenu.empty() && entry.mTicked)
                ticked.push_back(entry.mText);
            collect(entry.mSubMenu);
        }
    };
    collect(ReadMenu(menu.GetMenu()));
    ASSERT_FALSE(ticked.empty());
    EXPECT_EQ(ticked, std::vector<std::string>(ticked.size(), "Warm Lead"));
}

// Items to rebuild without a browser controller: no step, one log line,
// the current preset kept.
TEST_F(PresetPopupMenuStepFaults, WithoutBrowserControllerTheStepIsLoggedAndNothingMoves)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    const PresetDataId softBass = Stored("Soft Bass");
    menu.SetSelectedPresetDataId(softBass);
    mPresetManager.DeletePresetBrowserController();
    EXPECT_EQ(menu.Next(), 0u);
    EXPECT_EQ(menu.Previous(), 0u);
    EXPECT_EQ(menu.GetSelectedPresetDataId(), softBass);
    const std::vector<std::string> lines = Logged("error", "could not step through the presets: ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("The preset Browser Controller hasn't been created yet"), std::string::npos) << lines[0];
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
