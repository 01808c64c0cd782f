// Where a dialog puts its buttons, rows, description and content.
#include "dialogs/ErrorMessageDialog.h"
#include "dialogs/QuindelDialog.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A handler to fill the argument of AddButton. No test here presses a button, so its result plays
// no part.
bool CloseDialog(QuindelDialog*)
{
    return true;
}

// mXs lists the expected left edges in the order the buttons are added, so the last one added is
// the rightmost.
struct ButtonCase
{
    int mWidth;
    int mCount;
    std::vector<int> mXs;
    int mButtonWidth;
};

class DialogButtons : public ::testing::TestWithParam<ButtonCase>
{
};

// In a dialog 200 high the row starts at 173: a button is 22 high and leaves 5 below it, 27 in
// all.
TEST_P(DialogButtons, RightAlignedAlongTheBottom)
{
    const ButtonCase& c = GetParam();
    QuindelDialog dialog("d", c.mWidth, 200, nullptr);
    for (int index = 0; index < c.mCount; ++index)
        dialog.AddButton(juce::String(index), CloseDialog);
    std::vector<int> xs;
    for (int index = 0; index < c.mCount; ++index)
    {
        const juce::TextButton& button = dialog.GetButton(static_cast<std::size_t>(index));
        xs.push_back(button.getX());
        EXPECT_EQ(button.getWidth(), c.mButtonWidth);
        EXPECT_EQ(button.getY(), 173);
        EXPECT_EQ(button.getHeight(), 22);
    }
    EXPECT_EQ(xs, c.mXs);
}

// Each button takes a step of 100, 80 wide with a gap of 20, as long as all of them fit; four in
// 400 just do. Otherwise the step is the width divided by the count, rounded down. Six in 400 give
// 66, so a button is 46 wide, the last starts at 400 - 66 = 334 and the first at 400 - 6 * 66 = 4.
// Four in 300 give 75 and 55.
INSTANTIATE_TEST_SUITE_P(Table, DialogButtons,
                         ::testing::Values(ButtonCase{400, 1, {300}, 80}, ButtonCase{400, 2, {200, 300}, 80},
                                           ButtonCase{400, 4, {0, 100, 200, 300}, 80},
                                           ButtonCase{400, 6, {4, 70, 136, 202, 268, 334}, 46},
                                           ButtonCase{300, 3, {0, 100, 200}, 80},
                                           ButtonCase{300, 4, {0, 75, 150, 225}, 55}));

TEST(DialogButtons, NameAndTextAreTheText)
{
    QuindelDialog dialog("d", 400, 200, nullptr);
    dialog.AddButton("Save", CloseDialog);
    EXPECT_EQ(dialog.GetButton(0).getName(), "Save");
    EXPECT_EQ(dialog.GetButton(0).getButtonText(), "Save");
    // The index is checked: asking for a second button when there is one throws instead of
    // returning a bad reference.
    EXPECT_THROW(dialog.GetButton(1), std::out_of_range);
}

// The y of the first row under each description state.
TEST(DialogRows, StartBelowTheDescription)
{
    QuindelDialog dialog("d", 400, 200, nullptr);
    dialog.AddTextEditor("first", "First", "", 25, 32, nullptr, false);
    dialog.AddToggleButton("second", "Second", true, 20, nullptr);
    // References to the rows are kept across the SetText calls, so the later checks show that
    // existing rows are moved, not just new ones placed.
    const juce::Component& first = *dialog.GetEditor(0);
    const juce::Component& second = *dialog.GetToggleButton(0);
    // Before any SetText the rows start at 5, and the next one follows 5 below the last: 5 + 25 +
    // 5 = 35. With the default padding of 100 on both sides, 200 of the 400 pixels are left for a
    // row.
    EXPECT_EQ(first.getBounds(), juce::Rectangle<int>(100, 5, 200, 25));
    EXPECT_EQ(second.getBounds(), juce::Rectangle<int>(100, 35, 200, 20));

    // Even an empty text counts as a description: it is 0 high at y 5, and the gap of 5 after it
    // moves the first row to 10.
    dialog.SetText("");
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 0, 0));
    EXPECT_EQ(first.getY(), 10);

    // With a given height the first row starts at 5 + 50 + 5 = 60 and the second at 60 + 25 + 5 =
    // 90.
    dialog.SetText("Two\nlines", 50);
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 380, 50));
    EXPECT_EQ(first.getY(), 60);
    EXPECT_EQ(second.getY(), 90);

    // Without a height the description reaches down to 168, which is 5 above the button row at
    // 173, even though this dialog has no buttons.
    dialog.SetText("Down to the buttons");
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 380, 163));
}

TEST(DialogRows, PaddingAndCaptions)
{
    QuindelDialog dialog("d", 300, 130, nullptr);
    // Set before the row is added; the editor then spans 300 - 2 * 20 = 260 pixels.
    dialog.SetPaddingW(20);
    dialog.AddTextEditor("velcurve", "Name", "soft", 25, 32, nullptr, false);
    const juce::TextEditor& editor = *dialog.GetEditor(0);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(20, 5, 260, 25));
    EXPECT_EQ(editor.getText(), "soft");
    EXPECT_EQ(editor.getName(), "velcurve");
    // The caption sits left of the editor, in the room the padding leaves.
    const juce::Label* caption = nullptr;
    // The caption is a separate label among the dialog's children, so it is found by its type and
    // text.
    for (juce::Component* child : dialog.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->getText() == "Name")
            caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getRight(), editor.getX());
    EXPECT_EQ(caption->getY(), editor.getY());
}

// ShowError makes the label bold and red, and SetText changes just the text and the height. A
// dialog that has shown an error therefore keeps that style for plain texts.
TEST(DialogDescription, ErrorStyleStaysForLaterTexts)
{
    QuindelDialog dialog("d", 400, 200, nullptr);
    dialog.ShowError("Wrong", true);
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 380, 30));
    dialog.SetText("Plain again", 40);
    const juce::Label& label = dialog.GetDescription();
    EXPECT_EQ(label.getText(), "Plain again");
    EXPECT_TRUE(label.getFont().isBold());
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xffff0000));
    EXPECT_TRUE(label.isVisible());
}

// The dialog grows by the height of the content, 100 + 50 = 150, and the content goes below the
// rows at 5 + 25 + 5 = 35. The button row moves along with the new bottom edge.
TEST(DialogContent, GrowsByTheContentBelowTheRows)
{
    QuindelDialog dialog("d", 400, 100, nullptr);
    dialog.AddButton("Ok", CloseDialog);
    dialog.AddTextEditor("name", "Name", "", 25, 32, nullptr, false);
    juce::Component content;
    // A width of 0 lets the dialog choose: the content gets 400 less 10 on either side, which is
    // 380.
    content.setSize(0, 50);
    dialog.SetContentComponent(&content, nullptr);
    EXPECT_EQ(dialog.getBounds().getWidth(), 400);
    EXPECT_EQ(dialog.getHeight(), 150);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(10, 35, 380, 50));
    EXPECT_EQ(dialog.GetButton(0).getY(), 150 - 27);

    // Hiding the dialog hides its content too, and showing it brings the content back, although
    // the content is a component with a visible flag of its own.
    dialog.setVisible(true);
    content.setVisible(true);
    dialog.setVisible(false);
    EXPECT_FALSE(content.isVisible());
    dialog.setVisible(true);
    EXPECT_TRUE(content.isVisible());
    // The content belongs to the test and, declared after the dialog, is destroyed before it. The
    // dialog therefore has to let go of the pointer first.
    dialog.SetContentComponent(nullptr, nullptr);
    dialog.removeChildComponent(&content);
}

// Content that brings a width keeps it, here 120 rather than 380. The height still adds up, 100 +
// 40 = 140.
TEST(DialogContent, NarrowContentKeepsItsWidth)
{
    QuindelDialog dialog("d", 400, 100, nullptr);
    juce::Component content;
    content.setSize(120, 40);
    dialog.SetContentComponent(&content, nullptr);
    EXPECT_EQ(content.getWidth(), 120);
    EXPECT_EQ(dialog.getHeight(), 140);
    dialog.SetContentComponent(nullptr, nullptr);
    dialog.removeChildComponent(&content);
}

// With no rows, buttons or content the size stays as it is and just the position changes: (600 -
// 200) / 2 = 200 and (400 - 100) / 2 = 150.
TEST(DialogLayout, EmptyDialogOnlyCentresInItsParent)
{
    juce::Component parent;
    parent.setSize(600, 400);
    QuindelDialog dialog("d", 200, 100, nullptr);
    parent.addChildComponent(dialog);
    dialog.ResizeChildren();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(200, 150, 200, 100));
    parent.removeChildComponent(&dialog);
}

// A toggle and an editor share the name "option", and the text of the editor replaces the value of
// the toggle. A toggle that is off is stored as "0".
TEST(DialogValues, CollectedByNameLastOneWins)
{
    QuindelDialog dialog("d", 400, 200, nullptr);
    dialog.AddToggleButton("option", "Option", true, 20, nullptr);
    dialog.AddToggleButton("off", "Off", false, 20, nullptr);
    dialog.AddTextEditor("name", "Name", "first", 25, 32, nullptr, false);
    dialog.AddTextEditor("option", "Again", "text", 25, 32, nullptr, false);
    dialog.CollectValues();
    EXPECT_EQ(dialog.GetDialogAttribute("name"), "first");
    EXPECT_EQ(dialog.GetDialogAttribute("off"), "0");
    EXPECT_EQ(dialog.GetDialogAttribute("option"), "text");
    // CollectValues takes a snapshot: an edit made afterwards does not show in GetDialogAttribute.
    dialog.GetEditor(0)->setText("changed", false);
    EXPECT_EQ(dialog.GetDialogAttribute("name"), "first");
}
// The constructor sets the whole layout. The text gets 360 - 20 = 340 by a fixed 100, and the
// single button sits at 360 - 100 = 260 and 150 - 27 = 123, by the same rules as in the button
// table above.
TEST(ErrorMessageDialogLayout, TitledErrorWithTheTextAboveOneOk)
{
    ErrorMessageDialog dialog("Critical files are damaged");
    EXPECT_EQ(dialog.GetTitle(), "Error");
    EXPECT_EQ(dialog.getWidth(), 360);
    EXPECT_EQ(dialog.getHeight(), 150);
    EXPECT_EQ(dialog.GetDescription().getText(), "Critical files are damaged");
    EXPECT_EQ(dialog.GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 340, 100));
    ASSERT_EQ(dialog.GetButtonCount(), 1u);
    EXPECT_EQ(dialog.GetButton(0).getButtonText(), "Ok");
    EXPECT_EQ(dialog.GetButton(0).getBounds(), juce::Rectangle<int>(260, 123, 80, 22));
}
} // namespace
} // namespace Quindel::JuceQuindelLib
