/*
 * Asks a question with a Cancel and an OK button and holds back OK until the text inputs are valid
 * names. A click on OK collects the values, checks the editors and passes the click to
 * QuindelDialog when they are accepted. A rejected name shows an error and disables OK, and typing
 * any text enables it again. The Return and Escape keys trigger the two buttons, so they take the
 * same path as the mouse.
 */
#include "dialogs/OkCancelDialog.h"

#include "dialogs/DialogAttributes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr const char* kDefaultOkText = "Ok";
constexpr const char* kDefaultCancelText = "Cancel";
constexpr const char* kLabel = "label";
// The characters a name may hold, compared byte by byte.
constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

std::string OrDefault(const std::string& text, const char* fallback)
{
    return text.empty() ? std::string(fallback) : text;
}
} // namespace

OkCancelDialog::OkCancelDialog(const std::string& name, const juce::String& text, Callback okCallback,
                               const std::string& okText, const std::string& cancelText)
    : QuindelDialog(name, kWidth, kHeight, nullptr)
{
    SetText(text, -1);
    AddButton(juce::String(OrDefault(cancelText, kDefaultCancelText)), CloseDialogAlways);
    AddButton(juce::String(OrDefault(okText, kDefaultOkText)), std::move(okCallback));
}

OkCancelDialog::~OkCancelDialog() = default;

std::unique_ptr<OkCancelDialog> OkCancelDialog::Create(const Ground::XmlNode& element, const std::string& name,
                                                       const UIBuildContext& context)
{
    const AttributeReader reader(element, context, std::string(element.name(), element.name_size()));
    const std::string title = RequireWindowTitle(reader);
    auto dialog = std::make_unique<OkCancelDialog>(name, juce::String(reader.Text(kLabel)), CloseDialogAlways, "", "");
    dialog->SetTitle(title);
    return dialog;
}

bool OkCancelDialog::ValidateName(const std::string& name, int maximumLength, std::string& message)
{
    // The size counts bytes, and a negative limit is raised to 0 first, since as an unsigned
    // number it would be huge and let any length pass.
    if (name.size() > static_cast<std::size_t>(std::max(maximumLength, 0)))
    {
        message = "The name's length cannot exceed " + std::to_string(maximumLength) + " characters";
        return false;
    }
    if (name.empty())
    {
        message = "Please enter a name for this config";
        return false;
    }
    // The zero byte needs its own test, because strchr would find it as the end of the list. Bytes
    // of a multi-byte UTF-8 character are not in the list, so an accented letter is rejected.
    for (const char byte : name)
        if (byte == '\0' || std::strchr(kNameCharacters, byte) == nullptr)
        {
            message = "Please use alphanumeric characters or any of ' _-.&(){}[]'";
            return false;
        }
    return true;
}

bool OkCancelDialog::CheckName(const std::string& name)
{
    std::string message;
    if (ValidateName(name, mMaxNameLength, message))
        return true;
    ShowError(juce::String(message), false);
    return false;
}

// Stops at the first rejected name, so one error is shown at a time. mSkipValidation is read with
// the index of mEditors and must have an entry for each editor.
bool OkCancelDialog::ValidateEditors()
{
    for (std::size_t index = 0; index < mEditors.size(); ++index)
        if (!mSkipValidation[index] && !CheckName(mEditors[index].mInput->getText().toStdString()))
            return false;
    return true;
}

void OkCancelDialog::ShowError(const juce::String& text, bool enable)
{
    SetOkButtonEnabled(enable);
    QuindelDialog::ShowError(text, enable);
}

void OkCancelDialog::buttonClicked(juce::Button* button)
{
    // Any button but OK skips the validation, so an invalid name cannot keep the user from
    // cancelling.
    if (button != &GetButton(kOkButton))
    {
        QuindelDialog::buttonClicked(button);
        return;
    }
    // The OK callback reads the inputs as they are now.
    CollectValues();
    if (ValidateEditors())
        QuindelDialog::buttonClicked(button);
    // Also runs when the validation has failed and the dialog did not get the click.
    if (mContent != nullptr && mContentCallback)
        mContentCallback();
}

void OkCancelDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    if (!editor.isEmpty())
        SetOkButtonEnabled(true);
}

void OkCancelDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (editor.isEmpty())
        return;
    // An earlier error may have left OK disabled, and a disabled button does not react to
    // triggerClick; the name is then checked afresh in buttonClicked.
    SetOkButtonEnabled(true);
    GetButton(kOkButton).triggerClick();
}

void OkCancelDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    GetButton(kCancelButton).triggerClick();
}
} // namespace Quindel::JuceQuindelLib
