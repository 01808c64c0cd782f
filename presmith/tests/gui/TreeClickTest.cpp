/*
 * Sends mouse events to the content component of a tree that is laid out but on no window, and
 * checks what a click toggles, what opens a bank and who is told. Build must run first in each
 * test: it makes and sizes the tree, adds two banks of two selected presets and lets pending
 * messages run so that the rows have positions. Press and DoubleClick then turn a row's position
 * into an event, and a recording listener shows what was reported.
 */
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::Testing
{
namespace
{
// Writes, for every click it hears, the clicked row's name and its record's
// flag at that moment.
class RowClickListener : public JuceQuindelLib::DeclarativeUI::ISmartComponentListener
{
public:
    RowClickListener() : ISmartComponentListener("rows") {}
    void onSmartComponentClicked(JuceQuindelLib::DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent&) override
    {
        auto* row = dynamic_cast<TreeViewItem*>(component);
        ASSERT_NE(row, nullptr);
        // The flag is read during the call, so the line shows whether the row was toggled before
        // its listeners were told.
        mLines.push_back(row->GetName() + (row->GetRecord()->mSelected ? " selected" : " cleared"));
    }
    std::vector<std::string> mLines;
};

// A tree on no window, laid out by JUCE, clicked through its own mouse
// handling.
class TreeClickTest : public ::testing::Test
{
protected:
    void Build(const std::string& element)
    {
        mTree = MakeTreeView(element, mEnvironment);
        mTree->setSize(300, 200);
        mTree->ResizeChildren();
        mRows = std::make_unique<InstrumentTree>(*mTree, std::vector<std::vector<bool>>{{true, true}, {true, true}});
        DispatchMessages();
    }

    juce::Component& Content() { return *mTree->GetInnerTree().getViewport()->getViewedComponent(); }

    // The row's own line (its position spans its open sub-rows too).
    static int RowMiddle(const TreeViewItem& row)
    {
        return row.getItemPosition(false).getY() + TreeViewItem::kHeight / 2;
    }

    // Presses on the row's name, or on its open/close button.
    void Press(TreeViewItem& row, bool onButton = false)
    {
        const juce::Rectangle<int> position = row.getItemPosition(false);
        // The item's position starts right of its open/close button, so half an indent to the left
        // hits the button and 40 to the right hits the name.
        const int x = onButton ? position.getX() - mTree->GetInnerTree().getIndentSize() / 2 : position.getX() + 40;
        const juce::MouseEvent event = MakeClick(Content(), x, RowMiddle(row));
        Content().mouseDown(event);
        Content().mouseUp(event);
    }

    void DoubleClick(TreeViewItem& row)
    {
        const juce::Rectangle<int> position = row.getItemPosition(false);
        // Only the double-click callback is sent, without the presses a real one brings, so their
        // effect cannot mix with the result.
        Content().mouseDoubleClick(MakeClick(Content(), position.getX() + 40, RowMiddle(row), 2));
    }

    TreeEnvironment mEnvironment;
    // Declared before the rows: they tell it of their deletion.
    RowClickListener mListener;
    std::unique_ptr<TreeView> mTree;
    std::unique_ptr<InstrumentTree> mRows;
};

TEST_F(TreeClickTest, AClickOnARowTogglesItAndTellsTheListenersAfterwards)
{
    Build("<treeview/>");
    mRows->Bank(0).AddListener(&mListener);
    mRows->Bank(0).setOpen(true);
    // The presets of the newly opened bank get their positions when the pending messages run.
    DispatchMessages();
    Press(mRows->Preset(0, 1));
    EXPECT_FALSE(mRows->mPresets[0][1].mSelected);
    EXPECT_TRUE(mRows->Bank(0).IsPartial());

    // The bank is partial and still selected, so this press clears both presets. The one line
    // recorded also shows that the earlier press on its preset was not reported to the bank's
    // listener.
    Press(mRows->Bank(0));
    EXPECT_EQ(mListener.mLines, (std::vector<std::string>{"Bank0 cleared"}));
    EXPECT_FALSE(mRows->mPresets[0][0].mSelected);
    EXPECT_FALSE(mRows->Bank(0).isSelected()) << "rows never take JUCE's selection";
}

TEST_F(TreeClickTest, WithoutImagesClicksStillWork)
{
    Build("<treeview/>");
    EXPECT_EQ(mRows->Instrument().GetCheckBox().GetImage(JuceQuindelLib::Button::kImageOn), nullptr);
    Press(mRows->Instrument());
    EXPECT_FALSE(mRows->mInstrumentEntry.mSelected);
    EXPECT_FALSE(mRows->mPresets[1][1].mSelected);
    Press(mRows->Instrument());
    EXPECT_TRUE(mRows->mInstrumentEntry.mSelected);
    EXPECT_TRUE(mRows->mPresets[1][1].mSelected);
}

TEST_F(TreeClickTest, ADoubleClickChangesNoOpenness)
{
    mEnvironment.WriteImages("tree/box");
    Build("<treeview img-path=\"tree/box\" img-opened=\"tree/opened.png\" img-closed=\"tree/closed.png\"/>");
    TreeViewItem& bank = mRows->Bank(1);
    ASSERT_FALSE(bank.isOpen());
    // JUCE's own rows toggle their openness on a double click; these keep it, whether closed like
    // the bank or open like the instrument.
    DoubleClick(bank);
    EXPECT_FALSE(bank.isOpen());
    DoubleClick(mRows->Instrument());
    EXPECT_TRUE(mRows->Instrument().isOpen());

    Press(bank, true);
    EXPECT_TRUE(bank.isOpen()) << "only the open/close button opens";
    EXPECT_TRUE(mRows->mBankRecords[1].mSelected) << "the button does not tick";
}

TEST_F(TreeClickTest, RefusedClicksChangeNoRecordWhileDisabled)
{
    Build("<treeview/>");
    mRows->Instrument().AddListener(&mListener);
    mTree->SetClicksEnabled(false);
    EXPECT_FALSE(mTree->AreClicksEnabled());

    // Three ways in are refused: a press on the name, one on the open/close button, and a direct
    // call of itemClicked that bypasses the tree's mouse handling.
    Press(mRows->Instrument());
    Press(mRows->Bank(0), true);
    mRows->Preset(1, 0).itemClicked(MakeClick(Content(), 40, 5));
    EXPECT_TRUE(mRows->mInstrumentEntry.mSelected);
    EXPECT_TRUE(mRows->mPresets[1][0].mSelected);
    EXPECT_FALSE(mRows->Bank(0).isOpen());
    EXPECT_TRUE(mListener.mLines.empty());

    mTree->SetClicksEnabled(true);
    Press(mRows->Instrument());
    EXPECT_FALSE(mRows->mInstrumentEntry.mSelected);
    EXPECT_EQ(mListener.mLines, (std::vector<std::string>{"Instrument cleared"}));
}
} // namespace
} // namespace Quindel::Testing
