#pragma once

#include "dialogs/QuindelDialog.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The confirmation and name-entry dialog: a Cancel button (result 0) and an
// OK button (result 1) that lets the dialog close only when the names typed
// into its editors pass the name check. Its editors' own callbacks are never
// called: their keys drive the two buttons.
class OkCancelDialog : public QuindelDialog
{
public:
    // Empty button texts give "Ok" and "Cancel".
    OkCancelDialog(const std::string& name, const juce::String& text, Callback okCallback, const std::string& okText,
                   const std::string& cancelText);
    ~OkCancelDialog() override;

    // The factory of "okcanceldialog": no editors, an OK that closes.
    static std::unique_ptr<OkCancelDialog> Create(const Ground::XmlNode& element, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // The name rule: at most maximumLength bytes, not empty, only the name
    // characters. On failure message holds why; on success it is untouched.
    static bool ValidateName(const std::string& name, int maximumLength, std::string& message);
    // ValidateName with the dialog's limit; a failure is shown and disables OK.
    bool CheckName(const std::string& name);
    // The names of the editors not added with the skip flag; only the first
    // failure is shown.
    bool ValidateEditors();

    // Sets whether OK is enabled, then shows the text as an error.
    void ShowError(const juce::String& text, bool enable) override;
    void SetCancelButtonVisible(bool visible) { SetFirstButtonVisible(visible); }

    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    static constexpr std::size_t kCancelButton = kFirstButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OkCancelDialog)
};
} // namespace Quindel::JuceQuindelLib
