/*
 * Checks that a JUCE document window given the application's look gets an image button as its
 * close button, showing the picture from the skin folder.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/ALookAndFeel.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
TEST(DocumentWindowTest, WindowGetsTheLooksCloseButton)
{
    LookAndFeelEnvironment environment;
    environment.AddLookAndFeelFonts();
    // Written before the look builds the button; its width of 18 is what identifies the picture
    // below.
    WritePng(environment.mTemp / "bitmap/predefined/CrossBtn_Inactive.png", 18, 12, juce::Colours::grey);
    juce::DocumentWindow window("Presets", juce::Colours::black, juce::DocumentWindow::closeButton);
    // JUCE rebuilds the title bar buttons through the new look here, so the button is fetched only
    // afterwards.
    window.setLookAndFeel(CSingleton<ALookAndFeel>::GetInstance());
    auto* const close = dynamic_cast<juce::ImageButton*>(window.getCloseButton());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getName(), "Close");
    EXPECT_EQ(close->getNormalImage().getWidth(), 18);
    // Detaches the window from the shared look before the window is destroyed.
    window.setLookAndFeel(nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
