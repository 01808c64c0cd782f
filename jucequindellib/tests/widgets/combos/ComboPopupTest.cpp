// The pop-up menu: its entries, the choice it answers and when it opens.
#include "ComboTestSupport.h"

#include "widgets/buttons/Button.h"
#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ComboPopupTest = ComboTest;

// "id:text" per entry, "-" when disabled, "*" when ticked, "#" for a header,
// "@" for a component.
std::string Describe(const juce::PopupMenu& menu)
{
    std::string text;
    // The iterator refers to the menu, which must outlive the loop, and by default it does not
    // enter submenus. Marks are appended in the order - * # @, so a greyed second entry B reads
    // "2:B-".
    juce::PopupMenu::MenuItemIterator items(menu);
    while (items.next())
    {
        const juce::PopupMenu::Item& item = items.getItem();
        if (!text.empty())
            text += ", ";
        text += std::to_string(item.itemID) + ":" + item.text.toStdString();
        if (!item.isEnabled)
            text += "-";
        if (item.isTicked)
            text += "*";
        if (item.isSectionHeader)
            text += "#";
        if (item.customComponent != nullptr)
            text += "@";
    }
    return text;
}

std::string MenuOf(Combobox& box)
{
    // BuildPopupMenu puts the icon buttons here. The vector has to live until the menu has been
    // described.
    std::vector<std::unique_ptr<Button>> buttons;
    return Describe(box.BuildPopupMenu(buttons));
}

TEST_F(ComboPopupTest, EntriesFollowTheDisplayOrderWithTheCurrentOneTicked)
{
    struct Case
    {
        const char* mAttributes;
        float mValue;
        const char* mMenu;
    };
    // An entry's id is its position plus one, and the header has id 0. The value 1.0 is step 3,
    // which "3_1_0_2" puts first, so id 1 is ticked. With "2_0" the value 0.25 is step 1, which
    // has no position, so no entry is ticked. A header switched off stays away even if it has a
    // name.
    const Case cases[] = {
        {"", 0.5f, "0:Param 1#, 1:A, 2:B, 3:C*, 4:D"},
        {"display-order=\"3_1_0_2\"", 1.0f, "0:Param 1#, 1:D*, 2:B, 3:A, 4:C"},
        {"display-order=\"2_0\"", 0.25f, "0:Param 1#, 1:C, 2:A"},
        {"header-name=\"Shape\"", 0.0f, "0:Shape#, 1:A*, 2:B, 3:C, 4:D"},
        {"header=\"0\" header-name=\"Shape\"", 0.0f, "1:A*, 2:B, 3:C, 4:D"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        auto box = Build<Combobox>(std::string("<combobox param=\"1\" ") + test.mAttributes + "/>");
        box->SetValue(test.mValue, true);
        EXPECT_EQ(MenuOf(*box), test.mMenu);
    }
}

TEST_F(ComboPopupTest, DisabledItemsAreGreyedFromTheNextMenuOn)
{
    Combobox box("combo", &mModel, 1);
    DeclarativeUI::SignalSlotEntry slot;
    ASSERT_TRUE(box.GetSlot("SetItemDisabled", slot));
    // The cast needs the exact signature of the stored slot; any other type makes boost::any_cast
    // throw.
    const auto setDisabled = boost::any_cast<DeclarativeUI::Slot<void(int, int)>>(slot.mHandle);
    setDisabled(1, 1);
    // Indices count from 0, so 1 above means B. Both 9 and -1 lie outside the four steps and must
    // change nothing.
    setDisabled(9, 1);
    setDisabled(-1, 1);
    EXPECT_EQ(MenuOf(box), "0:Param 1#, 1:A*, 2:B-, 3:C, 4:D");
    setDisabled(1, 0);
    EXPECT_EQ(MenuOf(box), "0:Param 1#, 1:A*, 2:B, 3:C, 4:D");
}

TEST_F(ComboPopupTest, EveryChoiceRoundTripsThroughTheValueToTheText)
{
    auto box = Build<Combobox>("<combobox param=\"1\" display-order=\"3_1_0_2\"/>");
    const std::vector<std::string> texts = {"D", "B", "A", "C"};
    // Id 1 is position 0, which shows step 3, so it writes 3 / 3 = 1.0. Id 4 shows step 2 and
    // writes 2/3.
    const std::vector<float> values = {1.0f, 1.0f / 3.0f, 0.0f, 2.0f / 3.0f};
    for (int id = 1; id <= 4; ++id)
    {
        SCOPED_TRACE(id);
        box->ApplyMenuResult(id);
        EXPECT_FLOAT_EQ(mModel.Value(1), values[static_cast<std::size_t>(id - 1)]);
        EXPECT_EQ(box->GetDisplayValue(), id - 1);
        EXPECT_EQ(box->GetText(), texts[static_cast<std::size_t>(id - 1)]);
        std::vector<std::unique_ptr<Button>> buttons;
        const juce::PopupMenu menu = box->BuildPopupMenu(buttons);
        juce::PopupMenu::MenuItemIterator items(menu);
        // No choice has the id 0, so a menu without any tick fails the comparison.
        int ticked = 0;
        while (items.next())
            if (items.getItem().isTicked)
                ticked = items.getItem().itemID;
        EXPECT_EQ(ticked, id) << "the next menu ticks the choice";
    }
}

TEST_F(ComboPopupTest, ADismissedMenuWritesAndSignalsNothing)
{
    Combobox box("combo", &mModel, 1);
    SignalRecorder signals(box);
    // JUCE reports a menu closed without a choice as 0, which is why real entries start at 1.
    box.ApplyMenuResult(0);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_TRUE(signals.mLines.empty());
}

TEST_F(ComboPopupTest, IconItemsAreButtonsShowingTheTextsWithTheCurrentOneHighlighted)
{
    auto box = Build<Combobox>("<combobox param=\"1\" uses-icon=\"1\" item-height=\"40\"/>");
    // The height of 20 is what the item height of 40 is measured against, giving the ratio 2. It
    // also supplies the width of 120 expected for the icon items.
    box->setSize(120, 20);
    box->UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(box->GetItemHeightRatio(), 2.0f);
    box->SetHoverColour(juce::Colours::red);
    // Item 1 is disabled on purpose: its button must still be enabled below, as icon items do not
    // carry that state. The value 2/3 is step 2, so the button at index 2 takes the hover colour.
    box->SetItemDisabled(1, 1);
    box->SetValue(2.0f / 3.0f, true);

    std::vector<std::unique_ptr<Button>> buttons;
    const juce::PopupMenu menu = box->BuildPopupMenu(buttons);
    EXPECT_EQ(Describe(menu), "0:Param 1#, 1:@, 2:@, 3:@, 4:@") << "no disabled flag and no tick on icons";
    ASSERT_EQ(buttons.size(), 4u);
    const std::vector<std::string> texts = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const Button& button = *buttons[i];
        EXPECT_EQ(button.GetText(), texts[i]);
        EXPECT_FALSE(button.IsToggle());
        EXPECT_FALSE(button.IsAlphaHitTest());
        EXPECT_TRUE(button.isEnabled());
        EXPECT_EQ(button.GetBackgroundColour(), i == 2 ? juce::Colours::red : Ground::kNoColour);
    }
    juce::PopupMenu::MenuItemIterator items(menu);
    // The first step reaches the header, the second the first icon item, whose size is then read.
    ASSERT_TRUE(items.next());
    ASSERT_TRUE(items.next());
    int width = 0;
    int height = 0;
    items.getItem().customComponent->getIdealSize(width, height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 40) << "the item height scales with the box";
    // The ratio is kept when the box shrinks: 10 * 2 = 20 for a standard item.
    box->setSize(120, 10);
    EXPECT_EQ(box->GetPopupMenuOptions().getStandardItemHeight(), 20);
    EXPECT_EQ(box->GetPopupMenuOptions().getMaximumNumColumns(), 1);
}

// No item-height was given, so the options keep JUCE's zeros, which leave height, columns and
// width to the menu. The box is still the target, so the menu opens next to it.
TEST_F(ComboPopupTest, WithoutItemHeightTheMenuChoosesItsOwnLayout)
{
    Combobox box("combo", &mModel, 1);
    box.setSize(80, 24);
    const juce::PopupMenu::Options options = box.GetPopupMenuOptions();
    EXPECT_EQ(options.getTargetComponent(), &box);
    EXPECT_EQ(options.getStandardItemHeight(), 0);
    EXPECT_EQ(options.getMaximumNumColumns(), 0);
    EXPECT_EQ(options.getMinimumWidth(), 0);
    EXPECT_EQ(options.getItemThatMustBeVisible(), 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
