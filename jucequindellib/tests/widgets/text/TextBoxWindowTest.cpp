// A text box in a real window: focus, keys and clicks as the display sends them.
#include "widgets/text/TextBox.h"

#include "TextBoxFixtures.h"
#include "TextEntryHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Testing::ClickThroughPeer;
using Testing::MakeTextBox;
using Testing::PressKey;
using Testing::Pump;
using Testing::PumpUntil;
using Testing::TestWindow;
using Testing::TextBoxJournal;
using Testing::TypeText;
using Entries = std::vector<std::string>;

// The same colour as the "ff00ff00" that the tests give as focused-border-color.
const juce::Colour kFocusedBorder{0xff00ff00};
// The background expected of a box without the editable attribute; the top byte, 0xD4, is its
// alpha.
const juce::Colour kDisabledColour{0xD4555555};

// A box as the builder leaves it, shown in a window.
class TextBoxInWindow : public ::testing::Test
{
protected:
    // The journal is attached before the window exists, so it also hears what showing the box sets
    // off; the click helpers clear those entries. The grey border set here is the one a box must
    // return to when it loses the focus.
    void Show(const std::string& element)
    {
        mBox = MakeTextBox(element);
        mContent.setSize(300, 100);
        mContent.addAndMakeVisible(*mBox);
        mBox->setBounds(10, 10, 200, 30);
        mBox->SetBorderColour(juce::Colours::grey);
        mBox->UpdateAfterChildrenLoading();
        mJournal = std::make_unique<TextBoxJournal>(*mBox);
        mWindow = std::make_unique<TestWindow>(mContent);
        // The display answers in its own time, so the state is polled while messages are pumped
        // instead of being checked once.
        ASSERT_TRUE(PumpUntil([this] { return mBox->isShowing(); }));
        ASSERT_TRUE(mWindow->WaitForFocus());
    }

    // The release reaches the listeners as a click; the journal starts after it.
    void ClickBox()
    {
        ClickThroughPeer(*mBox, {20, 15});
        Pump();
        mJournal->mEntries.clear();
    }

    // A click into an editable box, until its editor has the focus.
    void ClickIntoEditor()
    {
        ASSERT_TRUE(Testing::ClickUntilFocused(*mBox, mBox->GetEditor()));
        mJournal->mEntries.clear();
    }

    bool Type(const juce::String& text) { return Testing::TypeTextIn(mBox->GetEditor(), text); }
    bool Press(int keyCode) { return Testing::PressKeyIn(mBox->GetEditor(), juce::KeyPress(keyCode)); }

    // Looks for the exact entry at any place in the journal and keeps pumping until it is there.
    // It says nothing about order, so tests that care compare the whole list afterwards.
    bool Announced(const std::string& entry)
    {
        return PumpUntil(
            [this, &entry]
            {
                const auto& entries = mJournal->mEntries;
                return std::find(entries.begin(), entries.end(), entry) != entries.end();
            });
    }

    void TearDown() override
    {
        // The order matters: the window goes before the content it shows, and the journal before
        // the box, because the journal's destructor still calls RemoveListener on the box.
        mWindow.reset();
        mJournal.reset();
        mBox.reset();
    }

    juce::Component mContent;
    std::unique_ptr<TextBox> mBox;
    std::unique_ptr<TextBoxJournal> mJournal;
    std::unique_ptr<TestWindow> mWindow;
};

TEST_F(TextBoxInWindow, ClickFocusesTheEditorWithTheFocusedBorder)
{
    Show(R"(<textbox editable="1" focused-border-color="ff00ff00"/>)");
    ClickIntoEditor();
    // With false, JUCE asks about the editor itself; with true, as in the checks that the focus
    // has gone, its child components count too.
    EXPECT_TRUE(mBox->GetEditor().hasKeyboardFocus(false));
    EXPECT_EQ(mBox->GetBorderColour(), kFocusedBorder);
    EXPECT_EQ(mBox->GetEditor().findColour(juce::CaretComponent::caretColourId), kFocusedBorder);
    EXPECT_GT(mBox->GetBorderThickness(), 0.0f);
}

TEST_F(TextBoxInWindow, CaretTakesTheTextColourWithoutAFocusedBorder)
{
    Show(R"(<textbox editable="1"/>)");
    // The colour is set before the click, so the caret colour checked below must have followed it.
    mBox->SetTextColour(juce::Colours::orange);
    ClickIntoEditor();
    EXPECT_TRUE(mBox->GetEditor().hasKeyboardFocus(false));
    EXPECT_EQ(mBox->GetEditor().findColour(juce::CaretComponent::caretColourId), juce::Colours::orange);
}

TEST_F(TextBoxInWindow, TypedKeysReachTheEditor)
{
    Show(R"(<textbox editable="1" data-type="dec"/>)");
    ClickIntoEditor();
    // The decimal filter drops the x, so "42" is what arrives. The box has no
    // immediate-text-update attribute, and GetEnteredText already follows the typing before any
    // commit key.
    ASSERT_TRUE(Type("4x2"));
    ASSERT_TRUE(PumpUntil([this] { return mBox->GetEnteredText() == "42"; }));
    EXPECT_EQ(mBox->GetText(), "42");
    EXPECT_EQ(mJournal->mEntries.back(), "TextChanged 42");
}

TEST_F(TextBoxInWindow, ReturnCommitsAndMovesTheFocusAway)
{
    Show(R"(<textbox editable="1" focused-border-color="ff00ff00"/>)");
    ClickIntoEditor();
    ASSERT_TRUE(Type("name"));
    ASSERT_TRUE(PumpUntil([this] { return mBox->GetEnteredText() == "name"; }));
    // Typing has filled the journal with text changes; without this the exact comparison below
    // would fail.
    mJournal->mEntries.clear();
    ASSERT_TRUE(Press(juce::KeyPress::returnKey));
    ASSERT_TRUE(Announced("listener.TextEditFinished"));
    // One more pump lets a late extra entry arrive, so that the comparison would catch it.
    Pump();
    EXPECT_EQ(mJournal->mEntries, (Entries{"ReturnKeyPressed", "listener.TextEditFinished"}));
    EXPECT_FALSE(mBox->GetEditor().hasKeyboardFocus(true));
    // Grey is the colour from Show, so the focused border has been taken back.
    EXPECT_EQ(mBox->GetBorderColour(), juce::Colours::grey);
}

TEST_F(TextBoxInWindow, ReturnInAMultiLineBoxStartsANewLine)
{
    Show(R"(<textbox editable="1" multiline="1" return-starts-new-line="1"/>)");
    ClickIntoEditor();
    ASSERT_TRUE(Type("a"));
    ASSERT_TRUE(Press(juce::KeyPress::returnKey));
    ASSERT_TRUE(Type("b"));
    ASSERT_TRUE(PumpUntil([this] { return mBox->GetEnteredText() == "a\nb"; }));
    // A search from position 0 that returns 0 is a prefix test. Every entry must be a text change,
    // so Return has neither emitted ReturnKeyPressed nor finished the edit.
    for (const std::string& entry : mJournal->mEntries)
        EXPECT_TRUE(entry.rfind("listener.TextChanged", 0) == 0 || entry.rfind("TextChanged ", 0) == 0) << entry;
    EXPECT_TRUE(mBox->GetEditor().hasKeyboardFocus(false));
}

TEST_F(TextBoxInWindow, EscapeUndoesTheEdit)
{
    Show(R"(<textbox editable="1" immediate-text-update="0"/>)");
    // A late focus event of the display can take the focus away while typing,
    // which commits the edit; the edit is then made again, as a user would.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // Sets the starting text again for each attempt, since a commit in the previous one would
        // have replaced it with "after".
        mBox->SetText("before");
        ClickIntoEditor();
        ASSERT_TRUE(Type("after"));
        Pump();
        // Without immediate updates the typed text waits in the editor. "before" together with the
        // focus therefore means that the edit is still open and Escape has something to undo.
        if (mBox->GetEnteredText() == "before" && mBox->GetEditor().hasKeyboardFocus(false))
            break;
    }
    ASSERT_EQ(mBox->GetEnteredText(), "before");
    mJournal->mEntries.clear();
    ASSERT_TRUE(Press(juce::KeyPress::escapeKey));
    ASSERT_TRUE(Announced("listener.TextEditFinished"));
    Pump();
    EXPECT_EQ(mBox->GetText(), "before");
    // The listeners hear of the restored text first, then the key is signalled, then the edit
    // ends. No "TextChanged before" is expected from the signal.
    EXPECT_EQ(mJournal->mEntries, (Entries{"listener.TextChanged", "EscapeKeyPressed", "listener.TextEditFinished"}));
    EXPECT_FALSE(mBox->GetEditor().hasKeyboardFocus(true));
}

TEST_F(TextBoxInWindow, ReadOnlyBoxTakesNoClick)
{
    Show("<textbox/>");
    ClickBox();
    EXPECT_FALSE(mBox->GetEditor().hasKeyboardFocus(true));
    EXPECT_EQ(mBox->GetBackgroundColour(), kDisabledColour);
    for (const std::string& entry : mJournal->mEntries)
        EXPECT_NE(entry, "listener.MouseDown");
    TypeText("x");
    Pump();
    EXPECT_EQ(mBox->GetText(), "");
}

TEST_F(TextBoxInWindow, SetEditableFalseLeavesTheEditor)
{
    Show(R"(<textbox editable="1" immediate-text-update="0"/>)");
    ClickIntoEditor();
    ASSERT_TRUE(Type("kept"));
    // "kept" is still pending in the editor here, as immediate updates are off. Making the box
    // read-only must commit it and give up the focus.
    Testing::CallIntSlot(*mBox, "SetEditable", 0);
    Pump();
    EXPECT_EQ(mBox->GetEnteredText(), "kept");
    EXPECT_FALSE(mBox->GetEditor().hasKeyboardFocus(true));
    // A second click shows that the box stays closed to the focus, and has not merely lost it
    // once.
    ClickBox();
    EXPECT_FALSE(mBox->GetEditor().hasKeyboardFocus(true));
}
} // namespace
} // namespace Quindel::JuceQuindelLib
