/*
 * Pins down how ticks spread through the tree: a click on a row sets the presets below it, and the
 * rows above are settled again from what lies below them. A table of cases builds two banks of two
 * presets, performs at most one click and compares presets, banks and instrument with the expected
 * states. Two further tests cover a refresh after flags were changed without a click, and a row
 * that has no record. Selected and partial are separate facts: a partial row with a record still
 * counts as selected.
 */
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>

namespace Quindel::Testing
{
namespace
{
// What a row shows: its record's selection flag (which is also its check
// box) and whether it is partial.
struct RowState
{
    bool mSelected;
    bool mPartial;
    bool operator==(const RowState& other) const { return mSelected == other.mSelected && mPartial == other.mPartial; }
};

// Prints both flags, since "partial" hides the tick word: kPartial reads "partial (selected)", and
// a wrong row with only the partial flag would read "partial (not selected)".
std::ostream& operator<<(std::ostream& out, const RowState& state)
{
    return out << (state.mPartial ? "partial" : (state.mSelected ? "ticked" : "unticked"))
               << (state.mSelected ? " (selected)" : " (not selected)");
}

const RowState kTicked{true, false};
const RowState kUnticked{false, false};
const RowState kPartial{true, true};

// The row a case clicks: the instrument, a bank, or a preset of a bank.
struct Click
{
    enum Level
    {
        kInstrument,
        kBank,
        kPreset
    } mLevel;
    // The indices count only as far as the level needs them: an instrument click uses neither, a
    // bank click only mBank.
    std::size_t mBank = 0;
    std::size_t mPreset = 0;
};

struct CheckCase
{
    const char* mName;
    // Two banks of two presets: the flags after the scan.
    std::vector<std::vector<bool>> mSelections;
    std::optional<Click> mClick;
    std::vector<std::vector<bool>> mPresetsAfter;
    RowState mBank0;
    RowState mBank1;
    RowState mInstrument;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& check)
{
    return out << check.mName;
}

const std::vector<std::vector<bool>> kAll{{true, true}, {true, true}};
const std::vector<std::vector<bool>> kNone{{false, false}, {false, false}};
const std::vector<std::vector<bool>> kFirstCleared{{false, true}, {true, true}};
const std::vector<std::vector<bool>> kSecondBankOnly{{false, false}, {true, true}};
const std::vector<std::vector<bool>> kOneLeft{{false, true}, {false, false}};

// A click inverts the row's selection flag, and a partial row has that flag set, so clicking it
// clears. In "clicking a partial bank", bank 0 starts as {false, true}: the click clears both
// presets, bank 0 becomes unticked, bank 1 stays ticked, and the instrument, seeing one of each,
// is partial.
const CheckCase kCases[] = {
    {"everything found new", kAll, std::nullopt, kAll, kTicked, kTicked, kTicked},
    {"one preset in the history", kFirstCleared, std::nullopt, kFirstCleared, kPartial, kTicked, kPartial},
    {"every preset in the history", kNone, std::nullopt, kNone, kUnticked, kUnticked, kUnticked},
    {"ticking the last unticked preset", kFirstCleared, Click{Click::kPreset, 0, 0}, kAll, kTicked, kTicked, kTicked},
    {"clearing one preset of a full bank", kAll, Click{Click::kPreset, 0, 0}, kFirstCleared, kPartial, kTicked,
     kPartial},
    {"clicking a partial instrument", kFirstCleared, Click{Click::kInstrument}, kNone, kUnticked, kUnticked, kUnticked},
    {"clicking an unticked instrument", kNone, Click{Click::kInstrument}, kAll, kTicked, kTicked, kTicked},
    {"clicking a partial bank", kFirstCleared, Click{Click::kBank, 0}, kSecondBankOnly, kUnticked, kTicked, kPartial},
    {"clicking an unticked bank", kNone, Click{Click::kBank, 1}, kSecondBankOnly, kUnticked, kTicked, kPartial},
    {"clearing the last ticked preset", kOneLeft, Click{Click::kPreset, 0, 1}, kNone, kUnticked, kUnticked, kUnticked},
};

// The row must have a record. A mismatch between check box and record is reported as a failure,
// yet the record's state is still returned and the test goes on.
RowState StateOf(TreeViewItem& row)
{
    EXPECT_EQ(row.IsChecked(), row.GetRecord()->mSelected) << row.GetName() << ": check box and record differ";
    return {row.GetRecord()->mSelected, row.IsPartial()};
}

class TreeCheckStateTest : public ::testing::TestWithParam<CheckCase>
{
protected:
    // Declared before mTree, which is built from it and destroyed before it.
    TreeEnvironment mEnvironment;
    std::unique_ptr<TreeView> mTree = MakeTreeView("<treeview/>", mEnvironment);
};

TEST_P(TreeCheckStateTest, RowsFollowTheirPresets)
{
    const CheckCase& check = GetParam();
    InstrumentTree rows(*mTree, check.mSelections);
    if (check.mClick)
    {
        const Click& click = *check.mClick;
        TreeViewItem& row = click.mLevel == Click::kInstrument ? rows.Instrument()
                            : click.mLevel == Click::kBank     ? rows.Bank(click.mBank)
                                                               : rows.Preset(click.mBank, click.mPreset);
        // The row is clicked directly, without any layout, so a closed bank does not keep the
        // click from its presets.
        row.itemClicked(MakeClick(mTree->GetInnerTree(), 40, 5));
    }
    for (std::size_t bank = 0; bank < 2; ++bank)
        for (std::size_t preset = 0; preset < 2; ++preset)
        {
            EXPECT_EQ(rows.mPresets[bank][preset].mSelected, check.mPresetsAfter[bank][preset])
                << "bank " << bank << " preset " << preset;
            EXPECT_EQ(StateOf(rows.Preset(bank, preset)), (RowState{check.mPresetsAfter[bank][preset], false}));
        }
    EXPECT_EQ(StateOf(rows.Bank(0)), check.mBank0);
    EXPECT_EQ(StateOf(rows.Bank(1)), check.mBank1);
    EXPECT_EQ(StateOf(rows.Instrument()), check.mInstrument);
    EXPECT_EQ(rows.mInstrumentEntry.mSelected, check.mInstrument.mSelected) << "the converter's own flag";
}

INSTANTIATE_TEST_SUITE_P(TriState, TreeCheckStateTest, ::testing::ValuesIn(kCases));

TEST(TreeCheckStates, RefreshSettlesBanksAfterHistoryUnselectedPresets)
{
    TreeEnvironment environment;
    auto tree = MakeTreeView("<treeview/>", environment);
    InstrumentTree rows(*tree, {{true, true}, {true, true}, {true, true}});
    // Preset rows take their record's flag when they are built; their banks
    // learn of it only from the refresh.
    for (const auto& [bank, preset] : {std::pair<std::size_t, std::size_t>{1, 1}, {2, 0}, {2, 1}})
    {
        rows.mPresets[bank][preset].mSelected = false;
        rows.Preset(bank, preset).GetCheckBox().SetToggleState(false);
    }
    // Bank 2 is still ticked although both its presets are cleared, which shows that the changes
    // below come from the refresh and not from the writes above.
    ASSERT_EQ(StateOf(rows.Bank(2)), kTicked);

    tree->GetRootItem()->RefreshCheckStates();

    // The banks now hold {true, true}, {true, false} and {false, false}: full, partial and empty.
    // The instrument over them is partial and therefore still selected.
    EXPECT_EQ(StateOf(rows.Bank(0)), kTicked);
    EXPECT_EQ(StateOf(rows.Bank(1)), kPartial);
    EXPECT_EQ(StateOf(rows.Bank(2)), kUnticked);
    EXPECT_EQ(StateOf(rows.Instrument()), kPartial);
    EXPECT_TRUE(rows.mInstrumentEntry.mSelected);
    EXPECT_TRUE(tree->GetRootItem()->IsPartial());
}

TEST(TreeCheckStates, RowsWithoutRecordOnlyTrackPartial)
{
    TreeEnvironment environment;
    auto tree = MakeTreeView("<treeview/>", environment);
    auto root = std::make_unique<TreeViewItem>("root", nullptr);
    ConvertedPreset on;
    ConvertedPreset off;
    // The other record, on, keeps its default flag, which the checks below expect to be set.
    off.mSelected = false;
    // Taken before the move, because root is empty once the tree has the row.
    TreeViewItem* rootRow = root.get();
    root->AddSubItemSorted(std::make_unique<TreeViewItem>("a", &on));
    root->AddSubItemSorted(std::make_unique<TreeViewItem>("b", &off));
    tree->SetRootItem(std::move(root), true);
    EXPECT_TRUE(rootRow->IsPartial());
    EXPECT_FALSE(rootRow->IsChecked()) << "no record: the check box is not touched";

    rootRow->itemClicked(MakeClick(tree->GetInnerTree(), 40, 5));
    EXPECT_TRUE(on.mSelected) << "a row without record changes nothing below it";
    EXPECT_FALSE(off.mSelected);
}
} // namespace
} // namespace Quindel::Testing
