// The preset menu built from the browser's lists: its tree, ticks and item
// numbers, the choice, the steps and the faults.
#include "PresetMenuTest.h"

#include "TestSupport/LogCapture.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Every numbered entry, nested or not, stands for the element before its number.
void ExpectEntriesMatchItems(const std::vector<MenuEntry>& entries, const std::vector<PresetDataId>& items)
{
    for (const MenuEntry& entry : entries)
    {
        ExpectEntriesMatchItems(entry.mSubMenu, items);
        if (entry.mId <= 0)
            continue;
        ASSERT_LE(static_cast<std::size_t>(entry.mId), items.size()) << entry.mText;
        EXPECT_EQ(items[static_cast<std::size_t>(entry.mId) - 1].mName, entry.mText) << entry.mId;
    }
}

using PresetPopupMenuTree = PresetMenuTest;

// The search's rows lead every type menu; the current preset "Deep Bass"
// ticks its items, its type and its factory pack only.
TEST_F(PresetPopupMenuTree, NestsPacksTypesAndPresetsInItemOrder)
{
    FillResults({"Warm Lead", "Joe's Pad"});
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetSelectedPresetDataId(Stored("Deep Bass"));
    EXPECT_EQ(menu.Show(PresetPopupMenu::kPackMenu, false), -1);
    EXPECT_EQ(Describe(menu),
              "0:ALL PACKS[0:FILTER[1:Warm Lead, 2:Joe's Pad], "
              "0:ALL TYPES[3:Deep Bass*, 4:Joe's Pad, 5:Soft Bass, 6:Warm Lead], 0:|, "
              "0:Bass*[7:Deep Bass*], 0:Keys[8:Soft Bass], 0:Lead[9:Warm Lead], 0:Pad[10:Joe's Pad]], "
              "0:|, "
              "0:Basics*[0:FILTER[11:Warm Lead, 12:Joe's Pad], 0:ALL TYPES[13:Deep Bass*, 14:Warm Lead], 0:|, "
              "0:Bass*[15:Deep Bass*], 0:Lead[16:Warm Lead]], "
              "0:|, "
              "0:Basics[0:FILTER[17:Warm Lead, 18:Joe's Pad], 0:ALL TYPES[19:Soft Bass], 0:|, 0:Keys[20:Soft Bass]], "
              "0:Joe's Pads[0:FILTER[21:Warm Lead, 22:Joe's Pad], 0:ALL TYPES[23:Joe's Pad], 0:|, "
              "0:Pad[24:Joe's Pad]]");
    ASSERT_EQ(menu.GetItems().size(), 24u);
    ExpectEntriesMatchItems(ReadMenu(menu.GetMenu()), menu.GetItems());
    EXPECT_EQ(menu.GetInstrument(), kCorrix);
    EXPECT_FALSE(mLog->Matching({"Popup Menu : Pack"}).empty());
    EXPECT_FALSE(mLog->Matching({"Popup Menu : Types"}).empty());
}

// "FILTER" holds the search's rows in their order, whatever their mode or
// instrument, and is never ticked, not even for the current preset.
TEST_F(PresetPopupMenuTree, FilterHoldsTheLastSearchUnticked)
{
    FillResults({"Metal Hit", "Duo", "Warm Lead"});
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetSelectedPresetDataId(Controller().GetResults()[2].GetPresetDataId());
    menu.Show(PresetPopupMenu::kTypeMenu, false);
    const std::vector<MenuEntry> entries = ReadMenu(menu.GetMenu());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].mText, "FILTER");
    EXPECT_EQ(DescribeMenu(entries[0].mSubMenu), "1:Metal Hit, 2:Duo, 3:Warm Lead");

    menu.SetFilterSubmenu(false);
    menu.Show(PresetPopupMenu::kTypeMenu, false);
    // The current preset's type is ticked.
    EXPECT_EQ(TopLevel(menu), "ALL TYPES,|,Bass,Keys,Lead*,Pad");
    // Only the two kinds build anything.
    menu.Show(7, false);
    EXPECT_EQ(Describe(menu), "");
    EXPECT_TRUE(menu.GetItems().empty());
}

struct TickCase
{
    const char* mCurrent;
    const char* mTopLevel;
};

class PresetPopupMenuTicks : public PresetMenuTest, public ::testing::WithParamInterface<TickCase>
{
};

// Factory and user packs of one name are told apart by the factory flag.
TEST_P(PresetPopupMenuTicks, TickTheCurrentPresetsPack)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetSelectedPresetDataId(Stored(GetParam().mCurrent));
    menu.Show(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(TopLevel(menu), GetParam().mTopLevel);
}

INSTANTIATE_TEST_SUITE_P(Packs, PresetPopupMenuTicks,
                         ::testing::Values(TickCase{"Deep Bass", "ALL PACKS,|,Basics*,|,Basics,Joe's Pads"},
                                           TickCase{"Soft Bass", "ALL PACKS,|,Basics,|,Basics*,Joe's Pads"},
                                           TickCase{"Joe's Pad", "ALL PACKS,|,Basics,|,Basics,Joe's Pads*"},
                                           TickCase{"Metal Hit", "ALL PACKS,|,Basics,|,Basics,Joe's Pads"}));

struct FilterCase
{
    std::int32_t mMode;
    std::int32_t mShownInstrument;
    std::int32_t mInstrument;
    const char* mTopLevel;
};

class PresetPopupMenuFilters : public PresetMenuTest, public ::testing::WithParamInterface<FilterCase>
{
};

// The mode and the current slot's instrument filter every list; a pack
// without presets for them gives no submenu, and a menu without any
// preset is empty.
TEST_P(PresetPopupMenuFilters, ListOnlyTheModeAndInstrument)
{
    ShowInstrument(GetParam().mShownInstrument);
    PresetPopupMenu menu(mPresetManager, GetParam().mMode);
    menu.Show(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(menu.GetInstrument(), GetParam().mInstrument);
    EXPECT_EQ(TopLevel(menu), GetParam().mTopLevel);
}

INSTANTIATE_TEST_SUITE_P(ModesAndInstruments, PresetPopupMenuFilters,
                         ::testing::Values(FilterCase{PresetPopupMenu::kSingleMode, 7, 7,
                                                      "ALL PACKS,|,Basics,|,Basics,Joe's Pads"},
                                           FilterCase{PresetPopupMenu::kSingleMode, 0, 20,
                                                      "ALL PACKS,|,Basics,Varn Kit,|,Basics,Joe's Pads"},
                                           FilterCase{PresetPopupMenu::kAllModes, 0, 20,
                                                      "ALL PACKS,|,Basics,Varn Kit,|,Basics,Joe's Pads,Multis"},
                                           FilterCase{PresetPopupMenu::kMultiMode, 0, 20, "ALL PACKS,|,Multis"},
                                           FilterCase{PresetPopupMenu::kSingleMode, 8, 8, "ALL PACKS,|,Varn Kit,|"},
                                           FilterCase{PresetPopupMenu::kMultiMode, 7, 7, ""}));

// A preset without a name takes its number but shows no item, and a
// submenu left without items is dropped.
TEST_F(PresetPopupMenuTree, NamelessPresetsTakeANumberWithoutAnItem)
{
    mTree.Cli("UPDATE Preset_Id SET name = '' WHERE name = 'Soft Bass';");
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    menu.Show(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(Describe(menu), "0:ALL PACKS[0:ALL TYPES[2:Deep Bass, 3:Joe's Pad, 4:Warm Lead], 0:|, "
                              "0:Bass[5:Deep Bass], 0:Lead[7:Warm Lead], 0:Pad[8:Joe's Pad]], "
                              "0:|, "
                              "0:Basics[0:ALL TYPES[9:Deep Bass, 10:Warm Lead], 0:|, 0:Bass[11:Deep Bass], "
                              "0:Lead[12:Warm Lead]], "
                              "0:|, "
                              "0:Joe's Pads[0:ALL TYPES[15:Joe's Pad], 0:|, 0:Pad[16:Joe's Pad]]");
    ASSERT_EQ(menu.GetItems().size(), 16u);
    for (const std::size_t nameless : {0u, 5u, 12u, 13u})
        EXPECT_EQ(menu.GetItems()[nameless].mName, "") << nameless;
    ExpectEntriesMatchItems(ReadMenu(menu.GetMenu()), menu.GetItems());
}

using PresetPopupMenuShow = PresetMenuTest;

// The menu runs with the display settings; the chosen item becomes the
// current preset and is logged.
TEST_F(PresetPopupMenuShow, AChoiceBecomesTheCurrentPreset)
{
    juce::Component target;
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetTargetComponent(&target);
    menu.SetMenuWidth(120);
    menu.SetStandardItemHeight(18);
    ScopedMenuAnswer answer(3);
    EXPECT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), 3);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Soft Bass")));
    EXPECT_EQ(Logged("notice", "presetselected on popupmenu : Name [ Soft Bass ] - Pack [ Basics ]").size(), 1u);
    ASSERT_EQ(answer.mShown.size(), 1u);
    EXPECT_EQ(answer.mShown[0].mTarget, &target);
    EXPECT_EQ(answer.mShown[0].mMinimumWidth, 120);
    EXPECT_EQ(answer.mShown[0].mMaximumNumColumns, 5);
    EXPECT_EQ(answer.mShown[0].mStandardItemHeight, 18);
    EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries), Describe(menu));

    // Without a target: the mouse position and the default settings.
    menu.SetTargetComponent(nullptr);
    EXPECT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), 3);
    ASSERT_EQ(answer.mShown.size(), 2u);
    EXPECT_EQ(answer.mShown[1].mTarget, nullptr);
    EXPECT_EQ(answer.mShown[1].mMinimumWidth, 0);
    EXPECT_EQ(answer.mShown[1].mMaximumNumColumns, 0);
    EXPECT_EQ(answer.mShown[1].mStandardItemHeight, 0);
}

struct AnswerCase
{
    int mAnswer;
    int mResult;
    std::size_t mErrorLines;
};

class PresetPopupMenuAnswers : public PresetMenuTest, public ::testing::WithParamInterface<AnswerCase>
{
};

// A dismissal is answered unchanged, a number beyond the items is logged and
// answered 0; neither changes the current preset.
TEST_P(PresetPopupMenuAnswers, KeepTheCurrentPreset)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetSelectedPresetDataId(Stored("Warm Lead"));
    ScopedMenuAnswer answer(GetParam().mAnswer);
    EXPECT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), GetParam().mResult);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Warm Lead")));
    EXPECT_EQ(Logged("error", "could not find the preset from index ").size(), GetParam().mErrorLines);
    EXPECT_EQ(Logged("error", "could not find the preset from index " + std::to_string(GetParam().mAnswer)).size(),
              GetParam().mErrorLines);
    EXPECT_TRUE(Logged("notice", "presetselected on popupmenu").empty());
}

// The menu of Corrix without a search has 16 items.
INSTANTIATE_TEST_SUITE_P(DismissedOrBeyond, PresetPopupMenuAnswers,
                         ::testing::Values(AnswerCase{0, 0, 0}, AnswerCase{-1, -1, 0}, AnswerCase{17, 0, 1},
                                           AnswerCase{1000, 0, 1}));

using PresetPopupMenuSteps = PresetMenuTest;

// Steps move along the items from the one chosen last; at either end the
// list's end is answered and the current preset stays.
TEST_F(PresetPopupMenuSteps, StepFromTheChosenItemAndStopAtTheEnds)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    {
        ScopedMenuAnswer last(16);
        ASSERT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), 16);
    }
    const std::size_t end = menu.GetItems().size();
    ASSERT_EQ(end, 16u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
    EXPECT_EQ(menu.Next(), end);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
    EXPECT_EQ(menu.Previous(), 14u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
    EXPECT_EQ(menu.Previous(), 13u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Soft Bass")));

    {
        ScopedMenuAnswer first(1);
        ASSERT_EQ(menu.Show(PresetPopupMenu::kPackMenu, true), 1);
    }
    EXPECT_EQ(menu.Previous(), end);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Deep Bass")));
    EXPECT_EQ(menu.Next(), 1u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Joe's Pad")));
}

// A preset set from outside is found at its first item; one that no item
// holds does not step. An empty item list is rebuilt first.
TEST_F(PresetPopupMenuSteps, FindAPresetSetFromOutside)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.SetFilterSubmenu(false);
    menu.SetSelectedPresetDataId(Stored("Soft Bass"));
    ASSERT_TRUE(menu.GetItems().empty());
    EXPECT_EQ(menu.Next(), 3u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Warm Lead")));
    EXPECT_EQ(menu.GetItems().size(), 16u);

    menu.SetSelectedPresetDataId(Stored("Metal Hit"));
    EXPECT_EQ(menu.Next(), 16u);
    EXPECT_EQ(menu.Previous(), 16u);
    EXPECT_EQ(Identity(menu.GetSelectedPresetDataId()), Identity(Stored("Metal Hit")));
}

// A change of the stored presets drops the items until the next build.
TEST_F(PresetPopupMenuSteps, APresetListChangeDropsTheItems)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.Show(PresetPopupMenu::kPackMenu, false);
    ASSERT_FALSE(menu.GetItems().empty());
    mPresetManager.PostNotification(IPresetManager::kPresetChanged);
    EXPECT_FALSE(menu.GetItems().empty());
    mPresetManager.PostNotification(IPresetManager::kPresetListChanged);
    EXPECT_TRUE(menu.GetItems().empty());
}

using PresetPopupMenuKeptAnswers = PresetMenuTest;

// A menu built again over the same rows asks the database only whether they
// changed, and is the menu it was.
TEST_F(PresetPopupMenuKeptAnswers, ABuildOverUnchangedRowsAsksForNoList)
{
    FillResults({"Warm Lead", "Duo"});
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kAllModes);
    menu.SetSelectedPresetDataId(Stored("Deep Bass"));
    menu.Show(PresetPopupMenu::kPackMenu, false);
    const std::string first = Describe(menu);
    const std::size_t items = menu.GetItems().size();
    const Quindel::Testing::LogCapture log;
    menu.Show(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(Describe(menu), first);
    EXPECT_EQ(menu.GetItems().size(), items);
    EXPECT_EQ(log.Matching({"[execute] "}).size(), 2u);
    EXPECT_EQ(log.Matching({"[execute] PRAGMA data_version"}).size(), 1u);
    EXPECT_EQ(log.Matching({"[execute] SELECT total_changes()"}).size(), 1u);
}

struct RowChange
{
    const char* mName;
    std::function<void()> mChange;
};

// Whatever changed the rows, the menu built next is the menu a new one
// builds; the changes add up, case after case.
TEST_F(PresetPopupMenuKeptAnswers, EveryChangeOfTheRowsShowsInTheNextBuild)
{
    Database& database = Controller().GetPresetDatabase().GetDatabase();
    const RowChange changes[] = {
        {"a preset renamed by another connection",
         [this] { mTree.Cli("UPDATE Preset_Id SET name = 'Cold Lead' WHERE name = 'Warm Lead';"); }},
        {"a preset renamed through the controller's connection",
         [&database] { database.execute("UPDATE Preset_Id SET name = 'Deeper Bass' WHERE name = 'Deep Bass'"); }},
        {"a preset moved to another pack by another connection",
         [this]
         {
             mTree.Cli("UPDATE Preset_Id SET pack = (SELECT key_id FROM Packs WHERE name = 'Joe''s Pads') "
                       "WHERE name = 'Soft Bass';");
         }},
        {"the current slot shows another instrument", [this] { ShowInstrument(kVarn); }},
        {"the current slot shows the first instrument again", [this] { ShowInstrument(kCorrix); }},
        {"the file made anew", [&database] { database.ReCreateDatabase(); }},
    };
    PresetPopupMenu kept(mPresetManager, PresetPopupMenu::kSingleMode);
    kept.Show(PresetPopupMenu::kPackMenu, false);
    for (const RowChange& change : changes)
    {
        const std::string before = Describe(kept);
        change.mChange();
        kept.Show(PresetPopupMenu::kPackMenu, false);
        PresetPopupMenu fresh(mPresetManager, PresetPopupMenu::kSingleMode);
        fresh.Show(PresetPopupMenu::kPackMenu, false);
        EXPECT_EQ(Describe(kept), Describe(fresh)) << change.mName;
        EXPECT_NE(Describe(kept), before) << change.mName;
    }
}

using PresetPopupMenuFaults = PresetMenuTest;

// Without a browser controller every build throws and nothing is shown.
TEST_F(PresetPopupMenuFaults, NoBrowserControllerThrowsAtTheBuild)
{
    PresetPopupMenu menu(mPresetManager, PresetPopupMenu::kSingleMode);
    menu.Show(PresetPopupMenu::kPackMenu, false);
    const std::size_t items = menu.GetItems().size();
    mPresetManager.DeletePresetBrowserController();
    ScopedMenuAnswer answer(1);
    for (const int kind : {0, 1, 2})
    {
        try
        {
            menu.Show(kind, true);
            ADD_FAILURE() << kind;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "The preset Browser Controller hasn't been created yet");
        }
    }
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_EQ(menu.GetItems().size(), items);
    // Steps use the items still held (their rebuild is logged instead, see
    // PresetPopupMenuStepTest).
    menu.SetSelectedPresetDataId(menu.GetItems()[0]);
    EXPECT_EQ(menu.Next(), 1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
