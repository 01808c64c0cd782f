// The lists' items: made on demand, laid out, restyled by the search's
// matches, toggled by clicks and walked by the keyboard.
#include "FilterListSupport.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "PresetBrowser/Components/EditableButton.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterNavigation.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"

#include <algorithm>
#include <boost/any.hpp>
#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The tests below rely on these positions: Bass is 0, Keys 1, Lead 2, Pad 3 and Pluck 4.
const std::vector<std::string> kFive = {"Bass", "Keys", "Lead", "Pad", "Pluck"};

// A list 300 wide, initialised as the builder leaves it.
class FilterItems : public ::testing::Test
{
protected:
    // The text colour and the width are set before any items exist, since buttons take the list's
    // look when they are made. At a width of 300 the scale is 1, so the attribute's sizes apply as
    // pixels. The height of 10 is a placeholder that the layout replaces.
    std::unique_ptr<SmartFilledComponent> MakeList(const SmartFilledComponentAttribute& attribute)
    {
        auto list = std::make_unique<SmartFilledComponent>("Types Filter", attribute, nullptr);
        list->SetTextColour(juce::Colour(0xffc0c0c0u));
        list->setSize(300, 10);
        list->InitAfterAllGUILoaded(nullptr);
        return list;
    }

    WidgetEnvironment mEnvironment;
};

// The list keeps a pool of buttons that grows but does not shrink. Fewer items hide the spare
// buttons, and more items bring them back, so the button count and the item count may differ.
TEST_F(FilterItems, ButtonsAreNamedAfterTheTableAndNeverDestroyed)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, true, false);
    std::vector<EditableButton*> made;
    for (std::size_t i = 0; i < 5; ++i)
    {
        // These pointers may be kept across SetItems only because the list reuses its buttons.
        made.push_back(list->GetItem(i));
        EXPECT_EQ(made.back()->getName().toStdString(), "Types filters button " + std::to_string(i));
    }
    list->SetItems({"Bass", "Keys", "Lead"}, true, false);
    EXPECT_EQ(list->GetButtonCount(), 5u);
    EXPECT_EQ(list->GetItemCount(), 3u);
    EXPECT_EQ(VisibleNames(*list), (std::vector<std::string>{"Bass", "Keys", "Lead"}));
    // GetItem reaches the spare buttons too: index 3 is past the three items but within the five
    // buttons.
    EXPECT_FALSE(list->GetItem(3)->isVisible());
    EXPECT_FALSE(list->GetItem(4)->isVisible());
    list->SetItems(kFive, true, false);
    EXPECT_EQ(list->GetButtonCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list->GetItem(i), made[i]) << "no new button for " << i;
    EXPECT_EQ(VisibleNames(*list), kFive);
}

// A button made by SetItems is fully styled at once, without waiting for a hover or a search.
TEST_F(FilterItems, NewButtonsTakeTheListsLook)
{
    const SmartFilledComponentAttribute attribute = TypesAttribute();
    auto list = MakeList(attribute);
    list->SetItems({"Bass"}, true, false);
    EditableButton& item = *list->GetItem(0);
    EXPECT_EQ(item.GetBackgroundColour(), attribute.mItemBackgroundColour);
    EXPECT_EQ(item.GetHoverColour(), attribute.mItemHoverColour);
    EXPECT_TRUE(item.isOpaque());
    EXPECT_EQ(item.GetActiveTextColour(), attribute.mTextActiveColour);
    EXPECT_EQ(item.GetHoverTextColour(), attribute.mTextHoverColour);
    // The ordinary text colour is the list's own, set through SetTextColour, while the active and
    // hover ones come from the attribute.
    EXPECT_EQ(item.GetTextColour(), juce::Colour(0xffc0c0c0u));
    EXPECT_EQ(item.getHeight(), 20);
    EXPECT_FALSE(item.IsEditable());
}

// With a padding of 10 a column is 300 / 3 = 100 wide and its item 100 - 2 * 10 = 80. Items follow
// each other every 80 + 10 = 90 pixels and rows every 20 + 10 = 30.
TEST_F(FilterItems, ThreeColumnsOfAListThreeHundredWide)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, true, false);
    const std::vector<juce::Rectangle<int>> expected = {
        {0, 0, 80, 20}, {90, 0, 80, 20}, {180, 0, 80, 20}, {0, 30, 80, 20}, {90, 30, 80, 20}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list->GetItem(i)->getBounds(), expected[i]) << i;
    // Five items in three columns need two rows, which gives 10 + 2 * 30 = 70.
    EXPECT_EQ(list->getHeight(), 10 + 2 * (10 + 20));
    EXPECT_EQ(list->GetItemY(3), 30);
    // There is no sixth item, and an index past the end gives 0 instead of failing. A result of 0
    // therefore does not prove that the item is in the first row.
    EXPECT_EQ(list->GetItemY(5), 0);
}

TEST_F(FilterItems, AWiderListScalesItsItems)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, true, false);
    // Only the width matters here: the scale is 600 / 300 = 2, and the list then sets its own
    // height.
    list->setSize(600, list->getHeight());
    EXPECT_FLOAT_EQ(list->GetScale(), 2.0f);
    EXPECT_EQ(list->GetScaledItemHeight(), 40);
    // gap 20: (600 / 3) - 2 * 20 = 160 wide.
    EXPECT_EQ(list->GetItem(1)->getBounds(), juce::Rectangle<int>(180, 0, 160, 40));
    EXPECT_EQ(list->GetItem(3)->getBounds(), juce::Rectangle<int>(0, 60, 160, 40));
    // The height is worked out unscaled and then multiplied: 70 * 2 = 140.
    EXPECT_EQ(list->getHeight(), (10 + 2 * (10 + 20)) * 2);
}

// The expected layout is computed again here, with the font each button really uses, so the result
// does not depend on the fonts installed.
TEST_F(FilterItems, FlowLayoutWrapsByTextWidth)
{
    SmartFilledComponentAttribute attribute = TypesAttribute();
    attribute.mElementsByRow = 0;
    attribute.mPadding = 4;
    auto list = MakeList(attribute);
    // Empty texts take no place, so no row is opened and the height is the padding plus one pixel.
    list->SetItems({"", ""}, true, false);
    EXPECT_EQ(list->getHeight(), 4 + 1) << "only empty texts: no row";

    list->SetItems(kFive, true, false);
    // Starting at the right edge makes the first item wrap, which turns row from -1 into 0.
    int x = 300;
    int row = -1;
    for (std::size_t i = 0; i < kFive.size(); ++i)
    {
        const EditableButton& item = *list->GetItem(i);
        // An item is its text's width plus 10 pixels.
        const int width = item.GetFont().getStringWidth(kFive[i]) + 10;
        // The padding after the item counts as well: an item wraps unless both it and its 4 pixels
        // fit into the 300.
        if (x + width + 4 > 300)
        {
            x = 0;
            ++row;
        }
        // Rows follow each other every 20 + 4 = 24 pixels.
        EXPECT_EQ(item.getBounds(), juce::Rectangle<int>(x, row * 24, width, 20)) << kFive[i];
        x += width + 4;
    }
    EXPECT_EQ(list->getHeight(), 4 + (row + 1) * (4 + 20));
}

// One layout to try without padding. Zero elements by row stands for the flow layout, and the
// width also decides the scale.
struct PaddingCase
{
    const char* mName;
    std::int32_t mElementsByRow;
    int mWidth;
};

// Items are laid out at least a pixel apart; with a padding of 0 the list
// is still as high as its last row.
TEST_F(FilterItems, WithoutPaddingTheListHoldsItsLastRow)
{
    // Twelve names in three columns make four rows. The second case has the same columns at twice
    // the scale, and the narrow third one forces the flow to wrap.
    const PaddingCase cases[] = {{"three columns", 3, 300}, {"three columns scaled", 3, 600}, {"flow", 0, 60}};
    const std::vector<std::string> names = {"Bass",  "Keys",  "Lead",    "Pad",   "Pluck", "Brass",
                                            "Organ", "Choir", "Strings", "Drums", "Synth", "Piano"};
    for (const PaddingCase& c : cases)
    {
        SmartFilledComponentAttribute attribute = TypesAttribute();
        attribute.mElementsByRow = c.mElementsByRow;
        attribute.mPadding = 0;
        auto list = MakeList(attribute);
        list->setSize(c.mWidth, list->getHeight());
        list->SetItems(names, true, false);
        // The lowest edge is taken from the buttons themselves, so the check does not repeat the
        // list's own height formula.
        int bottom = 0;
        for (std::size_t i = 0; i < names.size(); ++i)
            bottom = std::max(bottom, list->GetItem(i)->getBottom());
        // Guards the test itself: with a single row the height would say nothing about the space
        // between rows.
        EXPECT_GT(bottom, list->GetScaledItemHeight()) << c.mName << ": more than one row";
        EXPECT_GE(list->getHeight(), bottom) << c.mName;
        // The upper limit keeps the list from passing by being far too high; one pixel of slack is
        // allowed.
        EXPECT_LE(list->getHeight(), bottom + 1) << c.mName;
    }
}

// The first two fields set a case up, and the rest is what "Pad" must look like after a search
// that does not match it.
struct ModeCase
{
    std::int32_t mMode;
    bool mActive;
    bool mVisible;
    bool mEnabled;
    bool mOn;
    float mTextAlpha;
    // Whether the name is still selected afterwards. It is separate from the toggle state because
    // the selection holds names, not buttons.
    bool mStaysActive;
};

// "Pad" has no preset under the other filters.
TEST_F(FilterItems, ItemsThatNoLongerMatchAreShownDimmedOrHidden)
{
    // Show and obscure keep an active item selected and at full strength; obscure dims and
    // disables only an inactive one. Hide removes the item in both cases and drops it from the
    // selection, so no invisible filter stays active.
    const ModeCase cases[] = {
        {kNotMatchingShow, false, true, true, false, 1.0f, false},
        {kNotMatchingShow, true, true, true, true, 1.0f, true},
        {kNotMatchingObscure, false, true, false, false, 0.4f, false},
        {kNotMatchingObscure, true, true, true, true, 1.0f, true},
        {kNotMatchingHide, false, false, true, false, 1.0f, false},
        {kNotMatchingHide, true, false, true, false, 1.0f, false},
    };
    for (const ModeCase& c : cases)
    {
        // A new list for each case, so no selection or dimming carries over from the case before.
        auto list = MakeList(TypesAttribute(c.mMode));
        list->SetItems(kFive, true, false);
        if (c.mActive)
            list->SetActiveNames({"Pad"});
        // This has to follow the selection, because it is the step that decides whether a selected
        // name that no longer matches is kept.
        list->SetMatchingNames({"Bass", "Keys", "Lead", "Pluck"});
        const EditableButton& pad = *list->GetItem(3);
        const std::string label = std::to_string(c.mMode) + (c.mActive ? " active" : "");
        EXPECT_EQ(pad.isVisible(), c.mVisible) << label;
        EXPECT_EQ(pad.isEnabled(), c.mEnabled) << label;
        EXPECT_EQ(pad.GetToggleState(), c.mOn) << label;
        EXPECT_NEAR(pad.GetTextColour().getFloatAlpha(), c.mTextAlpha, 0.01f) << label;
        EXPECT_EQ(list->IsActiveName("Pad"), c.mStaysActive) << label;
        // "Lead" does match and serves as the control: a search must leave it untouched in each
        // mode.
        const EditableButton& lead = *list->GetItem(2);
        EXPECT_TRUE(lead.isVisible() && lead.isEnabled()) << label;
        EXPECT_FLOAT_EQ(lead.GetTextColour().getFloatAlpha(), 1.0f) << label;
    }
}

// Positions are given to the visible items alone. With Keys and Lead hidden, Pad moves into the
// second column and Pluck into the third, and the one row left gives 10 + 30 = 40.
TEST_F(FilterItems, HiddenItemsLeaveTheColumnsClosed)
{
    auto list = MakeList(TypesAttribute(kNotMatchingHide));
    list->SetItems(kFive, true, false);
    list->SetMatchingNames({"Bass", "Pad", "Pluck"});
    EXPECT_EQ(list->GetItem(3)->getBounds(), juce::Rectangle<int>(90, 0, 80, 20));
    EXPECT_EQ(list->GetItem(4)->getBounds(), juce::Rectangle<int>(180, 0, 80, 20));
    EXPECT_EQ(list->getHeight(), 10 + 30);
}

// The highlight is set by index, without a mouse event, as the keyboard does it. One item has it
// at a time, so moving it restores the previous item's background.
TEST_F(FilterItems, TheHoveredItemGetsTheHoverBackground)
{
    const SmartFilledComponentAttribute attribute = TypesAttribute();
    auto list = MakeList(attribute);
    list->SetItems(kFive, true, false);
    list->SetHighlightedIndex(1);
    // The hover colour is used at a quarter of full opacity here, not as the attribute gives it.
    EXPECT_EQ(list->GetItem(1)->GetBackgroundColour(), attribute.mItemHoverColour.withAlpha(0.25f));
    list->SetHighlightedIndex(2);
    EXPECT_EQ(list->GetItem(1)->GetBackgroundColour(), attribute.mItemBackgroundColour);
    const SmartFilledComponent::HighlightedItem highlighted = list->GetHighlightedItem();
    EXPECT_EQ(highlighted.mName, "Lead");
    // The display name is the list's and not the item's.
    EXPECT_EQ(highlighted.mDisplayName, "Types");
    EXPECT_FALSE(highlighted.mActive);
    list->ToggleHoveredItem();
    // Read again, because the earlier result was taken before the toggle.
    EXPECT_TRUE(list->GetHighlightedItem().mActive);
    EXPECT_TRUE(list->GetItem(2)->GetToggleState());
}

// The limit is the number of buttons, not of items. After going from five items to one, index 4 is
// a spare button and may still be updated, while 5 has no button at all.
TEST_F(FilterItems, UpdatingAnItemBeyondTheButtonsThrows)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, true, false);
    list->SetItems({"Bass"}, true, false);
    EXPECT_NO_THROW(list->UpdateItem(4));
    EXPECT_EQ(ThrownText([&] { list->UpdateItem(5); }), "SmartFilledComponent: index out of range");
}

// The mapping changes only what a button shows. Selecting the item still yields its real name.
TEST_F(FilterItems, TheDisplayMappingShowsATextForAName)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems({"Corrix", "Varn"}, true, false);
    list->SetDisplayName("Corrix", "This instrument");
    EXPECT_EQ(list->GetItem(0)->GetText(), "This instrument");
    ClickItem(*list, 0);
    EXPECT_EQ(list->GetActiveNames(), (std::vector<std::string>{"Corrix"}));
    // One mapping is held at a time: setting it for "Varn" drops the one for "Corrix", which shows
    // its own name again.
    list->SetDisplayName("Varn", "Other");
    EXPECT_EQ(list->GetItem(0)->GetText(), "Corrix");
    EXPECT_EQ(list->GetItem(1)->GetText(), "Other");
}

// A plain click makes the item the only selection. With the command key a click adds the item, or
// removes it if it was already selected.
TEST_F(FilterItems, ClicksReplaceTheSelectionUnlessTheCommandKeyIsHeld)
{
    const SmartFilledComponentAttribute attribute = TypesAttribute();
    auto list = MakeList(attribute);
    // Made before the first click so that it sees each change of the selection.
    ColourJournal colours(*list);
    list->SetItems(kFive, true, false);
    ClickItem(*list, 0);
    ClickItem(*list, 2);
    EXPECT_EQ(list->GetActiveNames(), (std::vector<std::string>{"Lead"}));
    EXPECT_FALSE(list->GetItem(0)->GetToggleState());
    // The left button has to be among the modifiers, since these flags describe the whole state
    // during the click.
    ClickItem(*list, 4,
              juce::ModifierKeys(juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(list->GetActiveNames(), (std::vector<std::string>{"Lead", "Pluck"}));
    ClickItem(*list, 4,
              juce::ModifierKeys(juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(list->GetActiveNames(), (std::vector<std::string>{"Lead"}));
    list->ClearSelection();
    EXPECT_TRUE(list->GetActiveNames().empty());
    EXPECT_FALSE(list->GetItem(2)->GetToggleState());
    const std::string active = attribute.mActiveItemColour.toString().toStdString();
    const std::string text = juce::Colour(0xffc0c0c0u).toString().toStdString();
    // One entry for each of the five changes: the four clicks leave something selected and give
    // the active colour, and clearing gives the text colour. Replacing Bass by Lead gives one
    // entry, not two.
    EXPECT_EQ(colours.mTexts, (std::vector<std::string>{active, active, active, active, text}));
}

TEST_F(FilterItems, SlotsClearTheSelectionAndRecomputeTheHeight)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, true, false);
    list->SetActiveNames({"Bass"});
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(list->GetSlot("clear-selection", entry));
    // The cast has to name the slot's exact signature, or boost throws bad_any_cast. A value of 0
    // leaves the selection alone, and 1 clears it.
    boost::any_cast<DeclarativeUI::Slot<void(int)>>(entry.mHandle)(0);
    EXPECT_EQ(list->GetActiveCount(), 1u);
    boost::any_cast<DeclarativeUI::Slot<void(int)>>(entry.mHandle)(1);
    EXPECT_EQ(list->GetActiveCount(), 0u);
    // A wrong height is set on purpose so that the slot has something to put right: 10 + 2 * 30 =
    // 70.
    list->setSize(300, 1);
    ASSERT_TRUE(list->GetSlot("update-filled-component", entry));
    boost::any_cast<DeclarativeUI::Slot<void(const std::string&)>>(entry.mHandle)("ignored");
    EXPECT_EQ(list->getHeight(), 70);
}

// The search begins with the start index itself and gives -1 at the end of the list, without
// wrapping round.
TEST_F(FilterItems, FindMatchingItemWalksToTheNextMatch)
{
    auto list = MakeList(TypesAttribute());
    list->SetItems(kFive, false, false);
    list->SetMatchingNames({"Bass", "Pad"});
    // From 1 forwards it passes Keys and Lead and stops at Pad, 3. From 4 forwards nothing is
    // left. Starts of -1 and 5 are outside the list and give -1 instead of being moved into range.
    const std::tuple<std::int32_t, bool, std::int32_t> cases[] = {
        {0, true, 0}, {1, true, 3}, {4, true, -1}, {4, false, 3}, {2, false, 0}, {-1, true, -1}, {5, true, -1}};
    for (const auto& [start, forward, found] : cases)
        EXPECT_EQ(list->FindMatchingItem(start, forward), found) << start << " " << forward;
}

// Counted through both lists, Bass is 0, Lead 1, Basics 2, Keys 3 and Drums 4. The moves treat the
// lists as one ring and put the hover in whichever list the position falls into.
TEST_F(FilterItems, TheHoverMovesAcrossTheListsSkippingDimmedItems)
{
    auto types = MakeList(TypesAttribute());
    auto packs = MakeList(TypesAttribute());
    types->SetItems({"Bass", "Lead"}, true, false);
    packs->SetItems({"Basics", "Keys", "Drums"}, false, false);
    packs->SetMatchingNames({"Basics", "Drums"});
    // A missing list may stand in the middle as a null pointer and is passed over.
    const std::vector<SmartFilledComponent*> lists = {types.get(), nullptr, packs.get()};
    EXPECT_EQ(CountFilterItems(lists, 1), 6);
    EXPECT_EQ(HoveredFilterPosition(lists), -1);
    EXPECT_TRUE(MoveFilterHover(lists, 1, true));
    EXPECT_EQ(types->GetHighlightedIndex(), 0) << "from position 0 without a hover";
    // Two steps from Bass pass Lead and arrive at Basics, so the hover has to leave the first list
    // as it enters the second.
    EXPECT_TRUE(MoveFilterHover(lists, 2, true));
    EXPECT_EQ(types->GetHighlightedIndex(), -1);
    EXPECT_EQ(packs->GetHighlightedIndex(), 0);
    // One step from Basics lands on Keys, which does not match, so the hover goes on in the same
    // direction to Drums.
    EXPECT_TRUE(MoveFilterHover(lists, 1, true));
    EXPECT_EQ(packs->GetHighlightedIndex(), 2) << "Keys matches nothing";
    EXPECT_TRUE(MoveFilterHover(lists, 1, true));
    EXPECT_EQ(types->GetHighlightedIndex(), 0) << "wrapped around";
    // Backwards from the very first item the hover wraps to the last match of the last list.
    EXPECT_TRUE(MoveFilterHover(lists, -1, false));
    EXPECT_EQ(packs->GetHighlightedIndex(), 2);
    EXPECT_TRUE(MoveFilterHover(lists, -1, false));
    EXPECT_EQ(packs->GetHighlightedIndex(), 0) << "backwards over Keys";
}

// The add item is an ordinary item placed after the given names, so two names make three items. It
// is the one item whose text can be edited.
TEST_F(FilterItems, TheEditableListEndsWithItsAddItem)
{
    SmartFilledComponentAttribute attribute = TypesAttribute();
    attribute.mTable = "Playlists";
    attribute.mElementsByRow = 0;
    attribute.mEditWidth = 120;
    EditableSmartFilledComponent list("Playlists", attribute, nullptr);
    list.setSize(300, 10);
    list.InitAfterAllGUILoaded(nullptr);
    list.SetItems({"Mine", "Live"}, true, false);
    ASSERT_EQ(list.GetItemCount(), 3u);
    EditableButton& add = *list.GetItem(2);
    EXPECT_EQ(add.GetText(), " + ");
    EXPECT_TRUE(add.IsEditable());
    EXPECT_FALSE(list.GetItem(0)->IsEditable());
    // Not exclusive: clicks add to the selection, and the add item never counts.
    ClickItem(list, 0);
    ClickItem(list, 1);
    ClickItem(list, 2);
    // The names come back in sorted order and not in that of the items or the clicks: "Mine" was
    // first in both.
    EXPECT_EQ(list.GetActiveNames(), (std::vector<std::string>{"Live", "Mine"}));

    add.OpenEditor();
    EXPECT_TRUE(add.IsEditorOpen());
    EXPECT_EQ(add.getWidth(), 120) << "widened while edited";
    add.GetEditor().GetEditor().setText("", false);
    // Return on an empty text only closes the editor and puts the " + " back.
    add.textEditorReturnKeyPressed(add.GetEditor().GetEditor());
    EXPECT_EQ(list.GetItemCount(), 3u) << "an empty name creates nothing";
    EXPECT_EQ(add.GetText(), " + ");
    EXPECT_FALSE(add.IsEditorOpen());

    add.OpenEditor();
    add.GetEditor().GetEditor().setText("Gig", false);
    // A name creates an item before the add item and selects it. The button that was edited now
    // shows "Gig" and stops being editable, and the next button takes over as the add item. The
    // reference add therefore no longer means the add item after this line.
    add.textEditorReturnKeyPressed(add.GetEditor().GetEditor());
    ASSERT_EQ(list.GetItemCount(), 4u);
    EXPECT_EQ(list.GetItemName(2), "Gig");
    EXPECT_EQ(list.GetItemName(3), " + ");
    EXPECT_TRUE(list.IsActiveName("Gig"));
    EXPECT_TRUE(list.GetItem(3)->IsEditable());
    EXPECT_FALSE(list.GetItem(2)->IsEditable());
}

// The list takes up to 128 names. With 127 the add item is at index 127 and still offered.
TEST_F(FilterItems, AFullEditableListHidesItsAddItem)
{
    EditableSmartFilledComponent list("Playlists", TypesAttribute(), nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < 127; ++i)
        names.push_back("p" + std::to_string(i));
    list.SetItems(names, true, false);
    EXPECT_TRUE(list.GetItem(127)->isVisible());
    names.push_back("p127");
    list.SetItems(names, true, false);
    // With 128 names the add item keeps its place after the last name and is only hidden, so code
    // that counts items still finds it.
    EXPECT_EQ(list.GetItemName(128), " + ");
    EXPECT_FALSE(list.GetItem(128)->isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
