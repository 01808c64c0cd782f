/*
 * Fills a QuindelDialog with the message and a single button that closes it without any check.
 */
#include "dialogs/ErrorMessageDialog.h"

namespace Quindel::JuceQuindelLib
{
ErrorMessageDialog::ErrorMessageDialog(const juce::String& text, juce::Component* owner)
    : QuindelDialog(kTitle, kWidth, kHeight, owner)
{
    SetText(text, kTextHeight);
    AddButton(kOkText, CloseDialogAlways);
}
} // namespace Quindel::JuceQuindelLib
