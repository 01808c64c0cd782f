#pragma once

#include "dialogs/QuindelDialog.h"

namespace Quindel::JuceQuindelLib
{
// A small fixed dialog titled "Error" that shows one text above an "Ok"
// button, which closes it. The caller shows it (RunDialog) and destroys it.
class ErrorMessageDialog : public QuindelDialog
{
public:
    static constexpr const char* kTitle = "Error";
    static constexpr const char* kOkText = "Ok";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;
    static constexpr int kTextHeight = 100;

    // Centred over owner when shown (not owned; null: the active window).
    explicit ErrorMessageDialog(const juce::String& text, juce::Component* owner = nullptr);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ErrorMessageDialog)
};
} // namespace Quindel::JuceQuindelLib
