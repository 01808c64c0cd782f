#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// The modal window a dialog is shown in while it runs. It never owns the
// dialog: the dialog leaves it when the window goes.
class TempDialog : public juce::DialogWindow
{
public:
    explicit TempDialog(juce::Colour background);
    ~TempDialog() override;

    // The window's background and border, then the title bar through the look
    // and feel, with its text across the whole bar: the window has no title
    // bar buttons to leave room for.
    void paint(juce::Graphics& g) override;
    // Hides the window, which ends its modal loop, and its content.
    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TempDialog)
};
} // namespace Quindel::JuceQuindelLib
