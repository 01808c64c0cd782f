// The Ok/Cancel dialog's name rule and how its OK button follows it.
#include "dialogs/OkCancelDialog.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The messages are written out here in full, so a change of the dialog's wording shows up as a
// failure. The 32 has to match the limit the table test passes.
constexpr const char* kLengthMessage = "The name's length cannot exceed 32 characters";
constexpr const char* kEmptyMessage = "Please enter a name for this config";
constexpr const char* kCharacterMessage = "Please use alphanumeric characters or any of ' _-.&(){}[]'";

// One row of the table: a name and the message expected for it.
struct NameCase
{
    std::string mName;
    // Null: the name passes.
    const char* mMessage;
};

// Empty because the rows arrive through GetParam and the function under test is static, so no
// dialog is needed.
class ValidateName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ValidateName, FirstFailingRuleGivesTheMessage)
{
    const NameCase& c = GetParam();
    // A starting text that no rule produces: if it is still there afterwards, a passing name has
    // left the message alone.
    std::string message = "untouched";
    const bool valid = OkCancelDialog::ValidateName(c.mName, 32, message);
    EXPECT_EQ(valid, c.mMessage == nullptr);
    EXPECT_EQ(message, c.mMessage == nullptr ? "untouched" : c.mMessage);
}

// The rows at 32 and 33 characters fix the limit as inclusive. The bytes \xc3\xa9 are an accented
// letter in UTF-8, refused because only ASCII letters count. The name with a zero byte is built
// with its length of 3; from a plain literal it would end after "a" and pass.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidateName,
    ::testing::Values(NameCase{std::string(32, 'a'), nullptr}, NameCase{std::string(33, 'a'), kLengthMessage},
                      NameCase{"", kEmptyMessage}, NameCase{"My Preset (2) & Tom's_v1-[x]{y}", nullptr},
                      NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr}, NameCase{"abcdefghijklmnopqrstuvwxyz", nullptr},
                      NameCase{"0123456789 ._-(){}[]&'", nullptr}, NameCase{"a/b", kCharacterMessage},
                      NameCase{"a:b", kCharacterMessage}, NameCase{"caf\xc3\xa9", kCharacterMessage},
                      NameCase{"tab\there", kCharacterMessage}, NameCase{"a!", kCharacterMessage},
                      NameCase{std::string("a\0b", 3), kCharacterMessage},
                      // Too long and holding a refused character: the length is told.
                      NameCase{std::string(40, 'a') + "/", kLengthMessage}));

// With a limit of 5, six characters fail and five pass, and the message carries the limit given by
// the caller, not a fixed 32.
TEST(ValidateName, LimitIsWrittenInTheMessage)
{
    std::string message;
    EXPECT_FALSE(OkCancelDialog::ValidateName("abcdef", 5, message));
    EXPECT_EQ(message, "The name's length cannot exceed 5 characters");
    EXPECT_TRUE(OkCancelDialog::ValidateName("abcde", 5, message));
}

// A dialog with editors whose callbacks count their calls.
class OkCancelEditors : public ::testing::Test
{
protected:
    // The lambda stores this and reaches the counter only when OK is accepted, so building the
    // dialog counts nothing.
    OkCancelEditors()
        : mDialog(
              "name dialog", "Choose a name", [this](QuindelDialog*) { return CountOk(); }, "", "")
    {
    }

    // Agrees every time, so a count of 0 means that the dialog stopped before its callback.
    bool CountOk()
    {
        ++mOkCalls;
        return true;
    }

    // The name serves as both attribute name and label. With skip set, the editor is left out of
    // the name check.
    void AddEditor(const std::string& name, const std::string& text, bool skip, int maximum = 32)
    {
        mDialog.AddTextEditor(
            name, name, text, 25, maximum,
            [this](QuindelDialog*)
            {
                ++mEditorCalls;
                return true;
            },
            skip);
    }

    int mOkCalls = 0;
    int mEditorCalls = 0;
    OkCancelDialog mDialog;
};

TEST_F(OkCancelEditors, ButtonsInOrderWithTheirTexts)
{
    // The fixture passes no size, so 400 by 200 is the dialog's own.
    EXPECT_EQ(mDialog.getWidth(), 400);
    EXPECT_EQ(mDialog.getHeight(), 200);
    EXPECT_EQ(mDialog.GetButton(OkCancelDialog::kCancelButton).getButtonText(), "Cancel");
    EXPECT_EQ(mDialog.GetButton(OkCancelDialog::kOkButton).getButtonText(), "Ok");
    EXPECT_EQ(mDialog.GetDescription().getText(), "Choose a name");
    // The constructor takes OK's text before Cancel's, while the buttons stand the other way
    // round: "Save" comes first here but ends up at index 1.
    OkCancelDialog named("n", "", nullptr, "Save", "Back");
    EXPECT_EQ(named.GetButton(0).getButtonText(), "Back");
    EXPECT_EQ(named.GetButton(1).getButtonText(), "Save");
}

TEST_F(OkCancelEditors, OnlyTheFirstFailureIsShown)
{
    // Both editors would fail, each with a different message. The description keeps the one for
    // the editor added first.
    AddEditor("first", "a/b", false);
    AddEditor("second", "", false);
    EXPECT_FALSE(mDialog.ValidateEditors());
    EXPECT_EQ(mDialog.GetDescription().getText(), kCharacterMessage);
    EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
}

TEST_F(OkCancelEditors, SkippedEditorsTakeAnyText)
{
    // The slash and the tab would fail the character rule, so passing shows that this editor was
    // not checked.
    AddEditor("free", "any / text: \t here", true);
    AddEditor("checked", "fine", false);
    EXPECT_TRUE(mDialog.ValidateEditors());
    EXPECT_TRUE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
}

TEST_F(OkCancelEditors, LastEditorAddedSetsTheLimitForAll)
{
    // The 20 letters fit this editor's own 64, but the later editor lowers the shared limit to 10.
    // The check then fails on the first editor, as "abc" fits either way.
    AddEditor("long", std::string(20, 'a'), false, 64);
    AddEditor("short", "abc", false, 10);
    EXPECT_FALSE(mDialog.ValidateEditors());
    EXPECT_EQ(mDialog.GetDescription().getText(), "The name's length cannot exceed 10 characters");
}

TEST_F(OkCancelEditors, FailedOkStaysOpenWithoutTheCallback)
{
    AddEditor("name", "", false);
    // The handler is called directly, so the test needs neither a window nor a running loop.
    mDialog.buttonClicked(&mDialog.GetButton(OkCancelDialog::kOkButton));
    EXPECT_EQ(mOkCalls, 0);
    EXPECT_EQ(mDialog.GetDescription().getText(), kEmptyMessage);
    EXPECT_TRUE(mDialog.GetDescription().getFont().isBold());
    EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
    // Values were collected for the callback even though it was not called.
    EXPECT_EQ(mDialog.GetDialogAttribute("name"), "");
}

TEST_F(OkCancelEditors, TypingATextEnablesOkAgain)
{
    AddEditor("name", "", false);
    juce::TextEditor& editor = *mDialog.GetEditor(0);
    // The second argument decides whether OK stays enabled along with the message.
    mDialog.ShowError("Taken", false);
    // The editor has no text yet, so the change event must not enable the button.
    mDialog.textEditorTextChanged(editor);
    EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
    // False stops the editor from sending its own change message, so the handler call below is the
    // only one.
    editor.setText("x", false);
    mDialog.textEditorTextChanged(editor);
    EXPECT_TRUE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
    mDialog.SetOkButtonEnabled(false);
    EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
    mDialog.ShowError("shown", true);
    EXPECT_TRUE(mDialog.GetButton(OkCancelDialog::kOkButton).isEnabled());
}

TEST_F(OkCancelEditors, EditorCallbacksAreNeverCalled)
{
    AddEditor("name", "text", false);
    juce::TextEditor& editor = *mDialog.GetEditor(0);
    mDialog.textEditorTextChanged(editor);
    mDialog.textEditorReturnKeyPressed(editor);
    mDialog.textEditorEscapeKeyPressed(editor);
    EXPECT_EQ(mEditorCalls, 0);

    // The plain dialog is the contrast: the same three events call its editor callback once each,
    // giving 3, where the Ok/Cancel dialog gives 0.
    QuindelDialog plain("plain", 400, 200, nullptr);
    int plainCalls = 0;
    plain.AddTextEditor(
        "name", "Name", "", 25, 32,
        [&plainCalls](QuindelDialog*)
        {
            ++plainCalls;
            return false;
        },
        false);
    plain.textEditorTextChanged(*plain.GetEditor(0));
    plain.textEditorReturnKeyPressed(*plain.GetEditor(0));
    plain.textEditorEscapeKeyPressed(*plain.GetEditor(0));
    EXPECT_EQ(plainCalls, 3);
}

TEST_F(OkCancelEditors, CancelCanBeHiddenInItsPlace)
{
    const juce::Rectangle<int> bounds = mDialog.GetButton(OkCancelDialog::kCancelButton).getBounds();
    // Hiding must leave the bounds as they were, so the button keeps its place in the layout.
    mDialog.SetCancelButtonVisible(false);
    EXPECT_FALSE(mDialog.GetButton(OkCancelDialog::kCancelButton).isVisible());
    EXPECT_EQ(mDialog.GetButton(OkCancelDialog::kCancelButton).getBounds(), bounds);
    // Cancel is the button at index 0, so the general call for the first button brings it back.
    mDialog.SetFirstButtonVisible(true);
    EXPECT_TRUE(mDialog.GetButton(OkCancelDialog::kCancelButton).isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib
