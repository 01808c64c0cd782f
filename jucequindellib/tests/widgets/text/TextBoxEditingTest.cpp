// When a text box's text counts as entered and what it announces, with the
// editor's callbacks called as the editor would call them.
#include "widgets/text/TextBox.h"

#include "TestSupport/LogCapture.h"
#include "TextBoxFixtures.h"
#include "TextEntryHarness.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Quindel::Testing::LogCapture;
using Testing::CallIntSlot;
using Testing::CallTextSlot;
using Testing::MakeTextBox;
using Testing::TextBoxJournal;
using Entries = std::vector<std::string>;

// The colour a smart component shows while it cannot be used.
const juce::Colour kDisabledColour{0xD4555555};

// The slot brings the text into the form of its data type before it is stored, so the announcement
// carries "7" and not "007". The listener is told before the signal is sent.
TEST(TextBoxText, SlotNormalisesShowsAndAnnounces)
{
    auto box = MakeTextBox(R"(<textbox data-type="dec"/>)");
    TextBoxJournal journal(*box);
    CallTextSlot(*box, "SetTextBoxText", "007");
    EXPECT_EQ(box->GetEnteredText(), "7");
    EXPECT_EQ(box->GetText(), "7");
    EXPECT_EQ(journal.mEntries, (Entries{"listener.TextChanged", "TextChanged 7"}));

    journal.mEntries.clear();
    // Both texts end as "7", which the box already holds. The comparison is made on the normalised
    // text, so nothing is announced.
    CallTextSlot(*box, "SetTextBoxText", "7");
    CallTextSlot(*box, "SetTextBoxText", "0007");
    EXPECT_TRUE(journal.mEntries.empty());
}

struct SlotCase
{
    const char* mElement;
    const char* mText;
    const char* mShown;
    // The one line expected in the log, or an empty string when nothing may be logged.
    const char* mLogged;
};

class TextBoxSlotText : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(TextBoxSlotText, ShowsTheNormalisedText)
{
    const SlotCase& c = GetParam();
    auto box = MakeTextBox(c.mElement);
    // Starts from a known text, so that the case with an empty text is a real change and a box
    // that ignored the slot would still show the 5. The log is captured after this, which keeps
    // the first call out of the comparison.
    CallTextSlot(*box, "SetTextBoxText", "5");
    LogCapture log;
    CallTextSlot(*box, "SetTextBoxText", c.mText);
    EXPECT_EQ(box->GetText(), c.mShown);
    const auto lines = Testing::GuiLogLines(log.mLines);
    if (std::string(c.mLogged).empty())
        EXPECT_TRUE(lines.empty());
    else
        EXPECT_EQ(lines, std::vector<std::string>{c.mLogged});
}

// A decimal number beyond 32 bits is held at 4294967295 with a warning, while an empty one logs an
// error and still empties the box. Hexadecimal text gets the prefix and small letters whether or
// not it came with "0x". A file name loses the characters "/" and ":", so "a/b:c" becomes "abc".
INSTANTIATE_TEST_SUITE_P(
    Table, TextBoxSlotText,
    ::testing::Values(SlotCase{R"(<textbox data-type="dec"/>)", "99999999999", "4294967295",
                               "warning | the integer entered in textbox is too big : 99999999999."},
                      SlotCase{R"(<textbox data-type="dec"/>)", "", "",
                               "error | the text entered in textbox is non decimal : "},
                      SlotCase{R"(<textbox data-type="hex"/>)", "1A", "0x1a", ""},
                      SlotCase{R"(<textbox data-type="hex"/>)", "0x1A", "0x1a", ""},
                      SlotCase{R"(<textbox data-type="filename" max-length="8"/>)", "a/b:c", "abc", ""}));

TEST(TextBoxText, EmptiedNumberFieldLogsAndBecomesEmpty)
{
    auto box = MakeTextBox(R"(<textbox data-type="dec" editable="1"/>)");
    box->SetText("12");
    // Created after the first text is set, so that the journal holds just what the emptying
    // causes.
    TextBoxJournal journal(*box);
    LogCapture log;
    // The false asks the editor not to report the change, and the next line makes the callback by
    // hand. The test thus decides when the box hears of the change, without the message loop.
    box->GetEditor().setText("", false);
    box->textEditorTextChanged(box->GetEditor());
    EXPECT_EQ(box->GetEnteredText(), "");
    EXPECT_EQ(Testing::GuiLogLines(log.mLines),
              std::vector<std::string>{"error | the text entered in textbox is non decimal : "});
    EXPECT_EQ(journal.mEntries, (Entries{"listener.TextChanged", "TextChanged "}));
}

// The element does not mention immediate update, which is on by default. The change callback alone
// therefore commits the text, and the normalised form goes back into the box.
TEST(TextBoxText, ImmediateUpdateCommitsEachChange)
{
    auto box = MakeTextBox(R"(<textbox data-type="hex" editable="1"/>)");
    TextBoxJournal journal(*box);
    box->GetEditor().setText("1A", false);
    box->textEditorTextChanged(box->GetEditor());
    EXPECT_EQ(box->GetText(), "0x1a");
    EXPECT_EQ(journal.mEntries, (Entries{"listener.TextChanged", "TextChanged 0x1a"}));
}

// Without immediate update only a commit announces the typed text.
class TextBoxCommit : public ::testing::TestWithParam<std::function<void(TextBox&)>>
{
};

// Each parameter is one way of committing. The checks before it show that typing alone leaves the
// entered text empty and announces nothing.
TEST_P(TextBoxCommit, AnnouncesTheTypedTextOnlyOnCommit)
{
    auto box = MakeTextBox(R"(<textbox editable="1" immediate-text-update="0"/>)");
    TextBoxJournal journal(*box);
    box->GetEditor().setText("typed", false);
    box->textEditorTextChanged(box->GetEditor());
    EXPECT_TRUE(journal.mEntries.empty());
    EXPECT_EQ(box->GetEnteredText(), "");
    GetParam()(*box);
    EXPECT_EQ(box->GetEnteredText(), "typed");
    // At least two entries, because some ways of committing announce more afterwards; the return
    // key also reports itself and the end of the edit. The assertion guards the two accesses
    // below.
    ASSERT_GE(journal.mEntries.size(), 2u);
    EXPECT_EQ(journal.mEntries[0], "listener.TextChanged");
    EXPECT_EQ(journal.mEntries[1], "TextChanged typed");
}

// The return key, the loss of focus, becoming read-only through the method or through the slot,
// and the direct call. Typed text is thus not lost when a box stops being editable.
INSTANTIATE_TEST_SUITE_P(Commits, TextBoxCommit,
                         ::testing::Values([](TextBox& box) { box.textEditorReturnKeyPressed(box.GetEditor()); },
                                           [](TextBox& box) { box.textEditorFocusLost(box.GetEditor()); },
                                           [](TextBox& box) { box.SetEditable(false); },
                                           [](TextBox& box) { CallIntSlot(box, "SetEditable", 0); },
                                           [](TextBox& box) { box.CommitEditorText(); }));

TEST(TextBoxKeys, ReturnCommitsAndFinishesTheEdit)
{
    auto box = MakeTextBox(R"(<textbox editable="1" immediate-text-update="0"/>)");
    TextBoxJournal journal(*box);
    box->GetEditor().setText("done", false);
    box->textEditorReturnKeyPressed(box->GetEditor());
    // The new text is announced before the key, so whoever reacts to the return key can already
    // read the entered text. The end of the edit comes last.
    EXPECT_EQ(journal.mEntries,
              (Entries{"listener.TextChanged", "TextChanged done", "ReturnKeyPressed", "listener.TextEditFinished"}));
}

TEST(TextBoxKeys, ReturnInAMultiLineBoxIsALineBreak)
{
    auto box = MakeTextBox(R"(<textbox editable="1" multiline="1" immediate-text-update="0"/>)");
    TextBoxJournal journal(*box);
    box->GetEditor().setText("two\nlines", false);
    // In a multi-line box the key belongs to the text, so the callback neither commits nor ends
    // the edit. What was typed stays uncommitted in the editor.
    box->textEditorReturnKeyPressed(box->GetEditor());
    EXPECT_TRUE(journal.mEntries.empty());
    EXPECT_EQ(box->GetEnteredText(), "");
}

TEST(TextBoxKeys, EscapeRestoresTheEnteredText)
{
    auto box = MakeTextBox(R"(<textbox editable="1" immediate-text-update="0"/>)");
    box->SetText("kept");
    TextBoxJournal journal(*box);
    box->GetEditor().setText("typed over", false);
    // Puts the entered text back into the editor. The listener hears that the shown text changed,
    // but the TextChanged signal is not sent, since the entered text was "kept" all along.
    box->textEditorEscapeKeyPressed(box->GetEditor());
    EXPECT_EQ(box->GetText(), "kept");
    EXPECT_EQ(box->GetEnteredText(), "kept");
    EXPECT_EQ(journal.mEntries, (Entries{"listener.TextChanged", "EscapeKeyPressed", "listener.TextEditFinished"}));
}

TEST(TextBoxLook, ReadOnlyOrDisabledBoxShowsTheDisabledColour)
{
    auto readOnly = MakeTextBox("<textbox/>");
    // The look is settled in this step, after the element's settings have been read, so it has to
    // run before the colour is checked.
    readOnly->UpdateAfterChildrenLoading();
    EXPECT_EQ(readOnly->GetBackgroundColour(), kDisabledColour);

    auto editable = MakeTextBox(R"(<textbox editable="1"/>)");
    // The box remembers this colour while it shows the disabled one. It comes back once the box is
    // both enabled and editable, as the last check confirms.
    editable->SetBackgroundColour(juce::Colours::navy);
    editable->UpdateAfterChildrenLoading();
    EXPECT_EQ(editable->GetBackgroundColour(), juce::Colours::navy);
    editable->setEnabled(false);
    EXPECT_EQ(editable->GetBackgroundColour(), kDisabledColour);
    editable->setEnabled(true);
    CallIntSlot(*editable, "SetEditable", 0);
    EXPECT_EQ(editable->GetBackgroundColour(), kDisabledColour);
    // The slot takes a number; 7 makes the box editable just as 1 would.
    CallIntSlot(*editable, "SetEditable", 7);
    EXPECT_TRUE(editable->IsEditable());
    EXPECT_EQ(editable->GetBackgroundColour(), juce::Colours::navy);
}

TEST(TextBoxLook, EditorShowsTheDrawableTextInItsArea)
{
    auto box = MakeTextBox(R"(<textbox empty-text="type here"/>)");
    EXPECT_EQ(box->GetEditor().getName(), "box TextEditor");
    box->SetTextColour(juce::Colours::yellow);
    box->setSize(200, 40);
    box->SetTextX(10);
    box->UpdateAfterChildrenLoading();
    // The text starts at x 10, so the editor gives up those ten pixels on the left: 200 - 10
    // leaves a width of 190, with the full height of 40.
    EXPECT_EQ(box->GetEditor().getBounds(), juce::Rectangle<int>(10, 0, 190, 40));
    EXPECT_EQ(box->GetEditor().findColour(juce::TextEditor::textColourId), juce::Colours::yellow);
    EXPECT_EQ(box->GetEditor().getTextToShowWhenEmpty(), "type here");
}

TEST(TextBoxMouse, ReadOnlyBoxTakesNoClick)
{
    auto box = MakeTextBox("<textbox/>");
    box->setSize(100, 20);
    TextBoxJournal journal(*box);
    // A single left click at (5, 5), inside the 100 by 20 box, built by hand and passed straight
    // to the handler so that no window or real mouse is needed.
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f},
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, box.get(),
                                 box.get(), juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1,
                                 false);
    box->mouseDown(event);
    EXPECT_TRUE(journal.mEntries.empty());
    // The argument includes child components, so focus taken by a part inside the editor would be
    // noticed too.
    EXPECT_FALSE(box->GetEditor().hasKeyboardFocus(true));
}
} // namespace
} // namespace Quindel::JuceQuindelLib
