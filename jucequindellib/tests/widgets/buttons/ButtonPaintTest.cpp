/*
 * Checks what a button draws and which of its points count as hit, by rendering into memory images
 * and reading single pixels back. The fixture writes an off image with transparent corners and a
 * solid green on image, then builds a 40 x 40 button over them. Its tests change the button's
 * state and call Paint() again to see the result. Tests outside the fixture build their own
 * button, with no image or with a fully transparent one.
 */
#include "ButtonTestSupport.h"

#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
const juce::Colour kFace(0xff0000ff);
const juce::Colour kHover(0xffff0000);

// A 20 x 20 image of one colour whose 5 x 5 corners are transparent, with
// two pixels at the edge of the hit threshold.
void WriteCorneredPng(const std::string& path, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 20, 20, true);
    image.clear({0, 0, 20, 20}, colour);
    for (const juce::Point<int> corner : {juce::Point<int>(0, 0), {15, 0}, {0, 15}, {15, 15}})
        image.clear({corner.x, corner.y, 5, 5}, juce::Colours::transparentBlack);
    image.setPixelAt(10, 0, juce::Colour(0x30ffffffu));
    image.setPixelAt(11, 0, juce::Colour(0x40ffffffu));
    juce::MemoryOutputStream bytes;
    // ASSERT_TRUE needs a function returning void, and a failure leaves just this helper, so SetUp
    // would still go on.
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, bytes));
    Quindel::Testing::WriteFile(path, std::string(static_cast<const char*>(bytes.getData()), bytes.getDataSize()));
}

class ButtonPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteCorneredPng(mEnvironment.ImagePath("img/faceOff.png"), kFace);
        // Solid to the edges, unlike the off image, so a corner pixel tells which of the two
        // images was used.
        WritePng(mEnvironment.ImagePath("img/faceOn.png"), 20, 20, juce::Colours::green);
        mButton = MakeButton("<button title=\"b\" img-path=\"img/face\" no-hover-img=\"1\"/>", mEnvironment.mContext);
        mButton->setSize(40, 40);
        mButton->SetHoverColour(kHover);
    }

    // Renders the current state without a window. The image starts fully transparent, so an alpha
    // of 0 afterwards means nothing was drawn at that pixel.
    juce::Image Paint()
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::Graphics g(image);
        mButton->PaintContent(g);
        return image;
    }

    // Declared before the button, so it is built first and destroyed last.
    ButtonEnvironment mEnvironment;
    std::unique_ptr<TestButton> mButton;
};

// The button is twice the image size, so a point is halved to find its pixel: (2, 2) reads (1, 1)
// and (38, 38) reads (19, 19), both in cleared corners, while (20, 0) and (22, 0) read the two
// special pixels at x 10 and 11.
TEST_F(ButtonPaintTest, HitTestReadsTheOffImageWhateverTheState)
{
    for (const bool on : {false, true})
    {
        mButton->SetToggleState(on);
        EXPECT_FALSE(mButton->hitTest(2, 2)) << "transparent corner, on " << on;
        EXPECT_FALSE(mButton->hitTest(38, 38)) << "transparent corner, on " << on;
        EXPECT_TRUE(mButton->hitTest(20, 20)) << "opaque middle, on " << on;
        EXPECT_FALSE(mButton->hitTest(20, 0)) << "alpha 48 is below 64";
        EXPECT_TRUE(mButton->hitTest(22, 0)) << "alpha 64 reaches the threshold";
    }
    // As a fraction of 255 this is about 25, so the pixel with alpha 48 now passes.
    mButton->SetAlphaHitTestThreshold(0.1f);
    EXPECT_TRUE(mButton->hitTest(20, 0));
    mButton->SetAlphaHitTest(false);
    EXPECT_TRUE(mButton->hitTest(2, 2)) << "the whole rectangle hits";
}

TEST(ButtonHitTest, WithoutImagesTheBackgroundDecides)
{
    ButtonEnvironment environment;
    TestButton button("b", true);
    button.setSize(10, 10);
    EXPECT_FALSE(button.hitTest(5, 5));
    button.SetBackgroundColour(juce::Colours::red);
    EXPECT_TRUE(button.hitTest(5, 5));
}

TEST_F(ButtonPaintTest, StateImagesAndTints)
{
    juce::Image image = Paint();
    EXPECT_EQ(image.getPixelAt(20, 20), kFace) << "off";
    EXPECT_EQ(image.getPixelAt(2, 2).getAlpha(), 0);

    // Set directly, so no mouse events are needed to draw the hovered look.
    mButton->mHovered = true;
    image = Paint();
    EXPECT_EQ(image.getPixelAt(20, 20), kHover) << "the hover tint over the opaque pixels";
    EXPECT_EQ(image.getPixelAt(2, 2).getAlpha(), 0) << "and not over the transparent corner";

    mButton->SetHoverColour(juce::Colours::transparentBlack);
    EXPECT_EQ(Paint().getPixelAt(20, 20), kFace) << "no tint without a hover colour";

    mButton->mHovered = false;
    mButton->SetToggleState(true);
    // The corner is read on purpose: it is transparent in the off image and green in the on image.
    EXPECT_EQ(Paint().getPixelAt(2, 2), juce::Colours::green) << "on";
}

// The face starts as pure blue, red 0 and blue 255, so more red together with less blue shows a
// grey mixed in. The bounds are loose, and the corner must stay untouched.
TEST_F(ButtonPaintTest, DisabledTint)
{
    mButton->setEnabled(false);
    const juce::Colour pixel = Paint().getPixelAt(20, 20);
    EXPECT_GT(pixel.getRed(), 0x30) << "greyed by the disable colour";
    EXPECT_LT(pixel.getBlue(), 0xb0);
    EXPECT_EQ(Paint().getPixelAt(2, 2).getAlpha(), 0);
}

// With no opaque pixel to tint, the hover colour fills the rectangle instead of vanishing. Compare
// the fixture's image, whose transparent corners stay clear under hover.
TEST(ButtonHoverFill, TransparentImageHoversOverTheWholeButton)
{
    ButtonEnvironment environment;
    WritePng(environment.ImagePath("clear.png"), 10, 10, juce::Colours::transparentBlack);
    auto button = MakeButton("<button title=\"b\" img-off=\"clear.png\"/>", environment.mContext);
    button->setSize(10, 10);
    button->SetHoverColour(kHover);
    button->mHovered = true;
    juce::Image image(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(image);
    button->PaintContent(g);
    EXPECT_EQ(image.getPixelAt(1, 1), kHover);
}

TEST(ButtonEnablement, WithoutImagesTheForegroundShowsTheState)
{
    ButtonEnvironment environment;
    TestButton button("b", true);
    button.SetForegroundColour(juce::Colours::orange);
    // Called once the foreground is set and before the first disabling, so that orange is the
    // colour to come back to.
    button.UpdateAfterChildrenLoading();
    button.setEnabled(false);
    EXPECT_EQ(button.GetForegroundColour(), juce::Colour(0xd4555555));
    button.setEnabled(true);
    EXPECT_EQ(button.GetForegroundColour(), juce::Colours::orange);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
