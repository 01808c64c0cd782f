/*
 * Checks the title bar buttons that ALookAndFeel makes for a document window: the close button is
 * an image button built from three bitmap files, the minimise and maximise buttons are of another
 * kind. Bitmaps are written under the environment's folder before Make asks the singleton for a
 * button, and the tests then inspect the images, the size and the log.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/ALookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
class WindowButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { mEnvironment.AddLookAndFeelFonts(); }

    // createDocumentWindowButton hands over a raw pointer that the caller owns, so it is wrapped
    // at once and freed at the end of the test.
    std::unique_ptr<juce::Button> Make(int buttonType)
    {
        return std::unique_ptr<juce::Button>(
            CSingleton<ALookAndFeel>::GetInstance()->createDocumentWindowButton(buttonType));
    }

    LookAndFeelEnvironment mEnvironment;
};

TEST_F(WindowButtonTest, CloseButtonShowsTheCloseBitmaps)
{
    // One colour per state, so that a mix-up of the images shows in a single pixel.
    WritePng(mEnvironment.mTemp / "bitmap/predefined/CrossBtn_Inactive.png", 18, 12, juce::Colours::grey);
    WritePng(mEnvironment.mTemp / "bitmap/predefined/CrossBtn_Hover.png", 18, 12, juce::Colours::red);
    WritePng(mEnvironment.mTemp / "bitmap/predefined/CrossBtn_Pressed.png", 18, 12, juce::Colours::blue);

    const auto button = Make(juce::DocumentWindow::closeButton);
    auto* const images = dynamic_cast<juce::ImageButton*>(button.get());
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->getName(), "Close");
    EXPECT_EQ(images->getBounds(), juce::Rectangle<int>(0, 0, 18, 12)) << "sized to its image";
    EXPECT_EQ(images->getNormalImage().getPixelAt(4, 4), juce::Colours::grey);
    EXPECT_EQ(images->getOverImage().getPixelAt(4, 4), juce::Colours::red);
    EXPECT_EQ(images->getDownImage().getPixelAt(4, 4), juce::Colours::blue);

    // Twice the image size: the point (30, 20) lies outside an unscaled 18 by 12 image, so grey
    // there needs scaling.
    images->setSize(36, 24);
    const juce::Image snapshot = images->createComponentSnapshot(images->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(snapshot.getPixelAt(30, 20), juce::Colours::grey) << "rescaled with the button";
}

TEST_F(WindowButtonTest, MissingBitmapsGiveAnEmptyCloseButton)
{
    // No bitmap was written here; the button is still made, with an invalid image and one log line
    // for the file.
    const auto button = Make(juce::DocumentWindow::closeButton);
    auto* const images = dynamic_cast<juce::ImageButton*>(button.get());
    ASSERT_NE(images, nullptr);
    EXPECT_FALSE(images->getNormalImage().isValid());
    EXPECT_EQ(mEnvironment.mLog.Matching({"image was not found : bitmap/predefined/CrossBtn_Inactive.png"}).size(), 1u);
}

TEST_F(WindowButtonTest, OtherButtonsAreJuces)
{
    for (const int type : {juce::DocumentWindow::minimiseButton, juce::DocumentWindow::maximiseButton})
    {
        const auto button = Make(type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(dynamic_cast<juce::ImageButton*>(button.get()), nullptr) << type;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
