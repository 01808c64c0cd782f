#include "App/PlaceholderMainWindow.h"

namespace Quindel
{
PlaceholderMainWindow::PlaceholderMainWindow()
    : juce::DocumentWindow("Presmith", juce::Colours::darkgrey,
                           juce::DocumentWindow::closeButton | juce::DocumentWindow::minimiseButton)
{
    setUsingNativeTitleBar(true);
}

void PlaceholderMainWindow::Init()
{
    centreWithSize(640, 480);
    setVisible(true);
}

void PlaceholderMainWindow::closeButtonPressed()
{
    // Only asks the application to quit. The window must not delete itself here, since the
    // application owns it through a unique_ptr.
    juce::JUCEApplicationBase::getInstance()->systemRequestedQuit();
}

ApplicationParts MakePlaceholderApplicationParts()
{
    // The null look and feel makes initialise skip its setDefaultLookAndFeel call.
    return {[] { return static_cast<juce::LookAndFeel*>(nullptr); },
            [] { return std::make_unique<PlaceholderMainWindow>(); }};
}
} // namespace Quindel
