#include "dialogs/ErrorMessageDialog.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
bool CloseDialog(QuindelDialog*)
{
    return true;
}
} // namespace

ErrorMessageDialog::ErrorMessageDialog(const juce::String& text, juce::Component* owner)
    : QuindelDialog(kTitle, kWidth, kHeight, owner)
{
    SetText(text, kTextHeight);
    AddButton(kOkText, CloseDialog);
}
} // namespace Quindel::JuceQuindelLib
