// Dialogs shown modally in a real window, driven by a timer while Show runs
// its loop: clicks and keys as the display sends them.
#include "dialogs/ErrorMessageDialog.h"
#include "dialogs/OkCancelDialog.h"

#include "TextEntryHarness.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Testing::ClickThroughPeer;
using Testing::PressKey;
using Testing::TimedSteps;
using Testing::TypeText;
using Step = TimedSteps::Step;

// Waits until the dialog's window has the display's focus and its focus
// events have arrived.
Step WhenShowing(QuindelDialog& dialog)
{
    // The timestamp lives in the step itself, hence the mutable lambda. Zero stands for "no focus
    // seen yet", and the wait counts from the first call that finds the focus.
    return [&dialog, since = juce::uint32(0)]() mutable
    {
        if (!Testing::HasDisplayFocus(dialog))
            return false;
        const juce::uint32 now = juce::Time::getMillisecondCounter();
        if (since == 0)
            since = now;
        // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0
        // to 0x10 it gives 32.
        return now - since >= static_cast<juce::uint32>(Testing::kFocusSettleMilliseconds);
    };
}

// Gives the editor the focus the way a user does, with a click; done once
// the focus has stayed there for two ticks.
Step FocusEditor(QuindelDialog& dialog)
{
    // The editor is looked up on each run, so the dialog must have its first editor by the time
    // the step runs, not when the list is built.
    return [&dialog, held = 0]() mutable
    {
        juce::TextEditor& editor = *dialog.GetEditor(0);
        // Counts runs in a row that find the focus: held goes 1, 2, 3 and the third ends the step.
        // A run without the focus starts again from 0 and clicks once more.
        if (editor.hasKeyboardFocus(false))
            return ++held >= 3;
        held = 0;
        ClickThroughPeer(editor, {5, 5});
        return false;
    };
}

// Answers true on its first run, so the click is sent once. The target is held by reference and
// must still exist when the step's turn comes.
Step Click(juce::Component& target)
{
    return [&target]
    {
        ClickThroughPeer(target, target.getLocalBounds().getCentre());
        return true;
    };
}

// Takes an index instead of a component because the button is fetched only when the step runs. A
// list can therefore name a button that an earlier step of the same list adds.
Step ClickButton(QuindelDialog& dialog, std::size_t index)
{
    return [&dialog, index]
    {
        juce::Component& button = dialog.GetButton(index);
        ClickThroughPeer(button, button.getLocalBounds().getCentre());
        return true;
    };
}

// Runs the action in the first editor once it has the focus; a click gives
// it the focus when the display's late focus events took it away.
Step InEditor(QuindelDialog& dialog, std::function<void()> action)
{
    // The action is copied into the step, since the step runs long after this function has
    // returned.
    return [&dialog, action]
    {
        juce::TextEditor& editor = *dialog.GetEditor(0);
        if (!editor.hasKeyboardFocus(false))
        {
            // The click and the action never share a run: false asks for another run, and the
            // action waits until that run finds the focus in the editor.
            ClickThroughPeer(editor, {5, 5});
            return false;
        }
        action();
        return true;
    };
}

// Only the pointer is captured, so the text must outlive the run of the dialog; the tests pass
// string literals.
Step TypeInEditor(QuindelDialog& dialog, const char* text)
{
    return InEditor(dialog, [text] { TypeText(text); });
}

Step PressInEditor(QuindelDialog& dialog, int keyCode)
{
    return InEditor(dialog, [keyCode] { PressKey(juce::KeyPress(keyCode)); });
}

// Sends the key wherever the focus happens to be, without clicking an editor first as
// PressInEditor does.
Step Press(int keyCode)
{
    return [keyCode]
    {
        PressKey(juce::KeyPress(keyCode));
        return true;
    };
}

// Runs the dialog with the steps and answers what Show answered.
int ShowWith(QuindelDialog& dialog, std::vector<Step> steps)
{
    // The driver has to exist before Show is called, because Show returns only when the dialog has
    // closed and nothing after it could start the steps.
    TimedSteps driver(std::move(steps));
    const int result = dialog.Show();
    // A run that ended because the steps took too long fails here, even if Show's answer happens
    // to match the expected one.
    EXPECT_FALSE(driver.TimedOut());
    return result;
}

// Button callback that agrees to the closing, so that Show answers the index of the clicked
// button.
bool CloseDialog(QuindelDialog*)
{
    return true;
}

// Fixture with an OK callback that the test controls: it records the "name" attribute at each call
// and answers mOkAnswer. The callback reads both members through this at click time, so a step can
// change the answer while the dialog is open.
class OkCancelShown : public ::testing::Test
{
protected:
    OkCancelShown()
        : mDialog(
              "name dialog", "Choose a name",
              [this](QuindelDialog* dialog)
              {
                  mSeenAtOk.push_back(dialog->GetDialogAttribute("name"));
                  return mOkAnswer;
              },
              "", "")
    {
    }

    // The editor is named "name" to match the attribute the OK callback reads. It accepts up to 32
    // characters, and the final false keeps it under the name check. Its callback only counts,
    // which lets tests show that this dialog leaves it alone.
    void AddNameEditor(const std::string& text)
    {
        mDialog.AddTextEditor(
            "name", "Name", text, 25, 32,
            [this](QuindelDialog*)
            {
                ++mEditorCalls;
                return true;
            },
            false);
    }

    // True lets OK close the dialog, false keeps it open.
    bool mOkAnswer = true;
    // One entry for each time OK got as far as the callback; it stays empty when the name check
    // stops the click.
    std::vector<std::string> mSeenAtOk;
    int mEditorCalls = 0;
    // Declared last, so the members its callbacks use are constructed before it and destroyed
    // after it.
    OkCancelDialog mDialog;
};

TEST_F(OkCancelShown, OkGivesOne)
{
    // Show answers the index of the button that closed the dialog: Cancel is 0 and OK is 1.
    EXPECT_EQ(ShowWith(mDialog, {WhenShowing(mDialog), ClickButton(mDialog, OkCancelDialog::kOkButton)}), 1);
    // Show puts the dialog in a window of its own and takes it out again before returning.
    EXPECT_EQ(mDialog.getParentComponent(), nullptr);
}

TEST_F(OkCancelShown, CancelGivesZero)
{
    EXPECT_EQ(ShowWith(mDialog, {WhenShowing(mDialog), ClickButton(mDialog, OkCancelDialog::kCancelButton)}), 0);
}

TEST_F(OkCancelShown, EscapeOutsideAnEditorGivesZero)
{
    // No editor was added, so the key reaches the dialog without a text editor handling it first.
    // The answer is the same 0 as for Cancel.
    EXPECT_EQ(ShowWith(mDialog, {WhenShowing(mDialog), Press(juce::KeyPress::escapeKey)}), 0);
}

TEST_F(OkCancelShown, CloseButtonGivesZero)
{
    EXPECT_EQ(ShowWith(mDialog, {WhenShowing(mDialog),
                                 [this]
                                 {
                                     // The window exists only while Show runs, so it is looked up
                                     // inside the step; false retries until the window and its
                                     // close button are there.
                                     auto* window = dynamic_cast<juce::DocumentWindow*>(mDialog.getParentComponent());
                                     if (window == nullptr || window->getCloseButton() == nullptr)
                                         return false;
                                     // Click only builds a step, so the second pair of parentheses
                                     // runs it at once and passes on its answer.
                                     return Click(*window->getCloseButton())();
                                 }}),
              0);
    EXPECT_EQ(mDialog.getParentComponent(), nullptr);
}

TEST_F(OkCancelShown, RefusingCallbackKeepsItOpen)
{
    mOkAnswer = false;
    // The first OK is refused and leaves the dialog showing. The middle step then turns the answer
    // to true, so the second OK closes with 1 and the callback has run twice.
    const int result = ShowWith(mDialog, {WhenShowing(mDialog), ClickButton(mDialog, OkCancelDialog::kOkButton),
                                          [this]
                                          {
                                              EXPECT_TRUE(mDialog.isShowing());
                                              mOkAnswer = true;
                                              return true;
                                          },
                                          ClickButton(mDialog, OkCancelDialog::kOkButton)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(mSeenAtOk.size(), 2u);
}

TEST_F(OkCancelShown, OkCallbackReadsTheTypedText)
{
    AddNameEditor("");
    EXPECT_EQ(ShowWith(mDialog, {WhenShowing(mDialog), FocusEditor(mDialog), TypeInEditor(mDialog, "typed"),
                                 ClickButton(mDialog, OkCancelDialog::kOkButton)}),
              1);
    // The callback already sees the typed text, so the editors' values are collected before it is
    // called.
    EXPECT_EQ(mSeenAtOk, (std::vector<std::string>{"typed"}));
    EXPECT_EQ(mDialog.GetDialogAttribute("name"), "typed");
    EXPECT_EQ(mEditorCalls, 0);
}

TEST_F(OkCancelShown, ReturnInAnEmptyEditorDoesNothing)
{
    AddNameEditor("");
    // The first Return must neither close the dialog nor reach the OK callback. After "fine" is
    // typed the same key acts as OK, so the result is 1 with a single recorded name.
    const int result = ShowWith(
        mDialog, {WhenShowing(mDialog), FocusEditor(mDialog), PressInEditor(mDialog, juce::KeyPress::returnKey),
                  [this]
                  {
                      EXPECT_TRUE(mDialog.isShowing());
                      EXPECT_TRUE(mSeenAtOk.empty());
                      return true;
                  },
                  TypeInEditor(mDialog, "fine"), PressInEditor(mDialog, juce::KeyPress::returnKey)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(mSeenAtOk, (std::vector<std::string>{"fine"}));
}

TEST_F(OkCancelShown, RefusedNameIsShownAndOkWaits)
{
    AddNameEditor("");
    // The slash in "a/b" is refused when OK is clicked. The button is then disabled, so the list
    // has to end with Cancel for Show to return.
    const int result = ShowWith(mDialog, {WhenShowing(mDialog), FocusEditor(mDialog), TypeInEditor(mDialog, "a/b"),
                                          ClickButton(mDialog, OkCancelDialog::kOkButton),
                                          [this]
                                          {
                                              EXPECT_TRUE(mDialog.isShowing());
                                              EXPECT_EQ(mDialog.GetDescription().getText(),
                                                        "Please use alphanumeric characters or any of ' _-.&(){}[]'");
                                              EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
                                              return true;
                                          },
                                          ClickButton(mDialog, OkCancelDialog::kCancelButton)});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(mSeenAtOk.empty());
    EXPECT_EQ(mEditorCalls, 0);
}

TEST_F(OkCancelShown, EscapeInAnEditorGivesZero)
{
    AddNameEditor("text");
    // Here the editor holds the focus and receives the key, yet the dialog still closes with 0 and
    // the editor's callback is not called.
    EXPECT_EQ(ShowWith(mDialog,
                       {WhenShowing(mDialog), FocusEditor(mDialog), PressInEditor(mDialog, juce::KeyPress::escapeKey)}),
              0);
    EXPECT_EQ(mEditorCalls, 0);
}

TEST_F(OkCancelShown, ButtonAddedWhileShownClosesWithItsIndex)
{
    // With OK refusing, the dialog can't close through it, so the result has to come from the new
    // button.
    mOkAnswer = false;
    const int result = ShowWith(mDialog, {WhenShowing(mDialog),
                                          [this]
                                          {
                                              mDialog.ShowError("Taken", false);
                                              mDialog.AddButton("Overwrite", CloseDialog);
                                              return true;
                                          },
                                          ClickButton(mDialog, 2)});
    // Cancel and OK hold indexes 0 and 1, so the button added while the dialog is open gets 2.
    EXPECT_EQ(result, 2);
}

TEST(DialogShown, ShownTwiceKeepsItsInputs)
{
    QuindelDialog dialog("options", 300, 150, nullptr);
    dialog.AddToggleButton("loud", "Loud", false, 20, nullptr);
    dialog.AddButton("Close", CloseDialog);
    // The click turns the toggle from off to on. Button 0 then closes the dialog with 0, the same
    // number Escape gives in the second run, so the attribute is what tells the state.
    EXPECT_EQ(ShowWith(dialog, {WhenShowing(dialog), Click(*dialog.GetToggleButton(0)), ClickButton(dialog, 0)}), 0);
    EXPECT_EQ(dialog.GetDialogAttribute("loud"), "1");
    EXPECT_EQ(ShowWith(dialog, {WhenShowing(dialog), Press(juce::KeyPress::escapeKey)}), 0);
    EXPECT_EQ(dialog.GetDialogAttribute("loud"), "1");
}

TEST(DialogShown, LeavesTheComponentTree)
{
    DeclarativeUI::SmartComponent root("root");
    root.setSize(500, 400);
    auto* dialog = new QuindelDialog("tree dialog", 300, 150, nullptr);
    root.addAndMakeVisible(dialog);
    root.AddSmartChild(dialog);
    dialog->AddButton("Yes", CloseDialog);
    dialog->AddButton("No", CloseDialog);
    // Set up before the slot is called below, since that call blocks until the steps have closed
    // the dialog.
    TimedSteps driver({WhenShowing(*dialog), ClickButton(*dialog, 1)});
    // A signal connected to "OpenComponentVoid" opens the dialog modally.
    DeclarativeUI::SignalSlotEntry slot;
    ASSERT_TRUE(dialog->GetSlot("OpenComponentVoid", slot));
    // The cast needs the exact slot type and throws on another one; the last parentheses call the
    // slot.
    boost::any_cast<DeclarativeUI::Slot<void()>>(slot.mHandle)();
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(dialog->getParentComponent(), nullptr);
    // The two trees are separate: the dialog has lost its JUCE parent, but the root still finds it
    // by name among its smart children.
    EXPECT_EQ(root.GetChild("tree dialog", false), dialog);
}

TEST(DialogShown, ConfirmedMeansTheOkButton)
{
    OkCancelDialog dialog("question", "Delete?", CloseDialog, "", "");
    {
        // The inner scope ends this driver before the next one is made for the second showing.
        TimedSteps driver({WhenShowing(dialog), ClickButton(dialog, OkCancelDialog::kOkButton)});
        EXPECT_TRUE(dialog.ShowConfirmed());
    }
    TimedSteps driver({WhenShowing(dialog), ClickButton(dialog, OkCancelDialog::kCancelButton)});
    EXPECT_FALSE(dialog.ShowConfirmed());
}
TEST(DialogShown, DeletedByItsOwnerWhileShownReturnsWithoutTouchingIt)
{
    auto owned = std::make_unique<QuindelDialog>("doomed", 300, 150, nullptr);
    QuindelDialog& dialog = *owned;
    dialog.AddToggleButton("loud", "Loud", true, 20, nullptr);
    dialog.AddButton("Close", CloseDialog);
    // The window pointer is taken before the reset, because afterwards the dialog can't be asked
    // for its parent. The window outlives the dialog and ends the modal loop itself with 7, a
    // value no button of this dialog gives.
    TimedSteps driver({WhenShowing(dialog), [&owned]
                       {
                           juce::Component* window = owned->getParentComponent();
                           owned.reset();
                           window->exitModalState(7);
                           return true;
                       }});
    // From here on the reference names a destroyed object, so the checks below use only the driver
    // and the owner.
    EXPECT_EQ(dialog.Show(), 7);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(owned, nullptr);
}

TEST(DialogShown, ErrorMessageClosesWithItsOk)
{
    ErrorMessageDialog dialog("Critical files are damaged");
    // The message's only clicked button is index 0, so closing it normally also gives 0.
    EXPECT_EQ(ShowWith(dialog, {WhenShowing(dialog), ClickButton(dialog, 0)}), 0);
    EXPECT_EQ(dialog.getParentComponent(), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
