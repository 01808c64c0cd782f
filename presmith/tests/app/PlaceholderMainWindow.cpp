/*
 * Opens an empty 640 by 480 window whose close button asks the application to quit, leaving the
 * window's deletion to its owner.
 */
#include "PlaceholderMainWindow.h"

namespace Quindel
{
PlaceholderMainWindow::PlaceholderMainWindow()
    : juce::DocumentWindow("Presmith", juce::Colours::darkgrey,
                           juce::DocumentWindow::closeButton | juce::DocumentWindow::minimiseButton)
{
    setUsingNativeTitleBar(true);
}

bool PlaceholderMainWindow::Init()
{
    centreWithSize(640, 480);
    setVisible(true);
    return true;
}

void PlaceholderMainWindow::closeButtonPressed()
{
    juce::JUCEApplicationBase::getInstance()->systemRequestedQuit();
}

ApplicationParts MakePlaceholderApplicationParts()
{
    // The null pointer stands for no look and feel of the program's own, so JUCE's default stays
    // in use.
    return {[] { return static_cast<juce::LookAndFeel*>(nullptr); },
            [] { return std::make_unique<PlaceholderMainWindow>(); }};
}
} // namespace Quindel
