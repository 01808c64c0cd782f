// What a slider paints in its styles, and where it answers the mouse.
#include "SliderTestSupport.h"

#include "LookAndFeelTestSupport.h"
#include "Painting.h"

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Opaque and far apart, so a painted pixel can be told from the others by an exact comparison.
const juce::Colour kBackground(0xffff0000);
const juce::Colour kForeground(0xff0000ff);
const juce::Colour kCursor(0xff00ff00);

// Exact, alpha included: a pixel blended at a soft edge counts as another colour, so the probes
// must lie on whole pixels or away from the edges.
bool IsColour(const juce::Image& image, int x, int y, juce::Colour colour)
{
    return image.getPixelAt(x, y) == colour;
}

class SliderPaintTest : public SliderTest
{
protected:
    // The colour is set after Make, since it is not part of the attributes.
    std::unique_ptr<TestSlider> MakeBar(SliderStyle style, float origin, int width, int height)
    {
        SliderAttribute attribute;
        attribute.mStyle = style;
        attribute.mOrigin = origin;
        auto slider = Make(attribute, width, height);
        slider->SetForegroundColour(kForeground);
        return slider;
    }
};

TEST_F(SliderPaintTest, AKnobWithoutImageDrawsABarBetweenOriginAndValue)
{
    mModel.WriteFromOutside(kParam, 0.75f);
    SliderAttribute attribute;
    attribute.mOrigin = 0.5f;
    auto slider = Make(attribute, 20, 100);
    // This bar is filled with the background colour, while the bar styles below use the foreground
    // colour.
    slider->SetBackgroundColour(kBackground);
    const juce::Image image = PaintContent(*slider);
    // Rows count from the top, so on 100 px the value 0.75 is the edge at row 25 and the origin
    // 0.5 the edge at row 50. Rows 25 to 49 are filled and the rows next to them are not.
    for (const auto& [row, inside] :
         std::vector<std::pair<int, bool>>{{24, false}, {25, true}, {49, true}, {50, false}})
        EXPECT_EQ(IsColour(image, 10, row, kBackground), inside) << "row " << row;
}

TEST_F(SliderPaintTest, HorizontalBarsStartAtTheOriginAndVerticalOnesAtTheBottom)
{
    struct Case
    {
        const char* mName;
        SliderStyle mStyle;
        float mValue;
        // Pixels along the bar that are and are not painted.
        std::vector<int> mPainted;
        std::vector<int> mEmpty;
    };
    // On 100 px the bar spans origin and value, whichever is lower first: 0.2 fills 20 to 49 and
    // 0.8 fills 50 to 79. Equal ends leave nothing to fill. The vertical bar grows from the
    // bottom, so 0.25 fills 75 to 99 although its origin is 0.5 too.
    const Case cases[] = {
        {"horizontal, below the origin", kHorizontalBar, 0.2f, {20, 49}, {19, 50}},
        {"horizontal, above the origin", kHorizontalBar, 0.8f, {50, 79}, {49, 80}},
        {"horizontal, at the origin", kHorizontalBar, 0.5f, {}, {0, 49, 50, 99}},
        {"vertical ignores the origin", kVerticalBar, 0.25f, {75, 99}, {74, 50}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mModel.WriteFromOutside(kParam, test.mValue);
        const bool horizontal = test.mStyle == kHorizontalBar;
        // Width and height are swapped with the direction, so each bar is 100 px long and the
        // probes run along its middle line, 10 px in.
        auto slider = MakeBar(test.mStyle, 0.5f, horizontal ? 100 : 20, horizontal ? 20 : 100);
        const juce::Image image = PaintContent(*slider);
        for (const int at : test.mPainted)
            EXPECT_TRUE(IsColour(image, horizontal ? at : 10, horizontal ? 10 : at, kForeground)) << at;
        for (const int at : test.mEmpty)
            EXPECT_FALSE(IsColour(image, horizontal ? at : 10, horizontal ? 10 : at, kForeground)) << at;
    }
}

TEST_F(SliderPaintTest, ABarOfInnerWidthIsCentred)
{
    mModel.WriteFromOutside(kParam, 1.0f);
    SliderAttribute attribute;
    attribute.mStyle = kVerticalBar;
    // Half of 20 px is 10, with 5 px free on both sides: columns 5 to 14 are filled.
    attribute.mInnerWidth = 0.5f;
    auto slider = Make(attribute, 20, 100);
    slider->SetForegroundColour(kForeground);
    const juce::Image image = PaintContent(*slider);
    EXPECT_FALSE(IsColour(image, 4, 50, kForeground));
    EXPECT_TRUE(IsColour(image, 5, 50, kForeground));
    EXPECT_TRUE(IsColour(image, 14, 50, kForeground));
    EXPECT_FALSE(IsColour(image, 15, 50, kForeground));
}

// An inner width that is not a number is the whole width, as one outside 0 ... 1.
TEST_F(SliderPaintTest, AnInnerWidthThatIsNotANumberFillsTheWholeWidth)
{
    mModel.WriteFromOutside(kParam, 1.0f);
    SliderAttribute attribute;
    attribute.mStyle = kVerticalBar;
    // Neither "below 0" nor "above 1" is true for a value that is not a number, so it slips
    // through a range check written that way and has to be caught as its own case.
    attribute.mInnerWidth = std::nanf("");
    auto slider = Make(attribute, 20, 100);
    slider->SetForegroundColour(kForeground);
    const juce::Image image = PaintContent(*slider);
    EXPECT_TRUE(IsColour(image, 0, 50, kForeground));
    EXPECT_TRUE(IsColour(image, 19, 50, kForeground));
}

TEST_F(SliderPaintTest, AShiftedCursorTravelsSidewaysWithTheValue)
{
    // The image is as wide as the slider and 10 px high: the cursor covers rows 90 to 99 at the
    // bottom and 0 to 9 at the top, squeezed to 30 px by the shift.
    WritePng(mWidgets.PathOf("img/cursor.png"), 40, 10, kCursor);
    struct Case
    {
        float mValue;
        juce::Point<int> mInside;
        juce::Point<int> mOutside;
    };
    // Shift -10: 10 px to the right at the bottom, at x 0 at the top; 30 px wide.
    // Probes 2 px inside or outside the cursor's edges, clear of the resampling.
    const Case cases[] = {
        {0.0f, {12, 95}, {8, 95}},   {0.0f, {37, 92}, {20, 88}}, {1.0f, {2, 2}, {32, 5}},
        {1.0f, {27, 7}, {10, 12}},   {1.5f, {2, 2}, {10, 12}}, // clamped to the top
        {-1.0f, {12, 97}, {12, 88}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mValue);
        // Values outside 0 to 1 are written on purpose; the cursor must stop at the end of its way
        // and not leave the slider.
        mModel.WriteFromOutside(kParam, test.mValue);
        auto slider = Build(
            "<fader param=\"1\" style=\"kVerticalFader\" image=\"img/cursor.png\" image-nb=\"0\" shift-px=\"-10\"/>");
        slider->setSize(40, 100);
        slider->UpdateAfterChildrenLoading();
        const juce::Image image = PaintContent(*slider);
        EXPECT_TRUE(IsColour(image, test.mInside.x, test.mInside.y, kCursor)) << test.mInside.toString();
        EXPECT_FALSE(IsColour(image, test.mOutside.x, test.mOutside.y, kCursor)) << test.mOutside.toString();
    }
}

TEST_F(SliderPaintTest, AStripKnobShowsTheFrameOfItsValue)
{
    // Each frame has its own colour, so one pixel in the middle tells which frame was painted.
    WriteStrip(mWidgets.PathOf("img/knob_48.png"), 48, 20, 20);
    // The first load only cuts the strip into its frame files.
    Build("<knob param=\"1\" image=\"img/knob_48.png\"/>");
    // The frames count from 1 and fit floor(value x 48) + 1, held at 48: 0.5 gives 24 + 1 = 25 and
    // 0.99 gives 47 + 1 = 48. Only the value 1 needs the hold, as it would ask for frame 49.
    const std::pair<float, int> cases[] = {{0.0f, 1}, {0.5f, 25}, {0.99f, 48}, {1.0f, 48}};
    for (const auto& [value, frame] : cases)
    {
        mModel.WriteFromOutside(kParam, value);
        auto slider = Build("<knob param=\"1\" image=\"img/knob_48.png\"/>");
        ASSERT_EQ(slider->GetImageCount(), 48);
        EXPECT_EQ(slider->getBounds(), juce::Rectangle<int>(0, 0, 20, 20)) << "the size of a frame";
        EXPECT_EQ(slider->GetStripFrameNumber(), frame);
        EXPECT_EQ(BandOfColour(PaintContent(*slider).getPixelAt(10, 10), 48), frame) << value;
    }
    mModel.WriteFromOutside(kParam, 0.5f);
    auto slider = Build("<knob param=\"1\" image=\"img/knob_48.png\"/>");
    slider->setEnabled(false);
    // BandOfColour answers 0 here because the tinted pixel matches no frame's colour.
    EXPECT_EQ(BandOfColour(PaintContent(*slider).getPixelAt(10, 10), 48), 0) << "disabled: tinted grey";
}

TEST_F(SliderPaintTest, TheGhostShowsAtHalfOpacityAndTheHoverTintsTheFrame)
{
    WriteStrip(mWidgets.PathOf("img/knob_4.png"), 4, 20, 20);
    // Cuts the strip into frame files first, as in the test above, so the slider below finds them.
    Build("<knob param=\"1\" image=\"img/knob_4.png\"/>");
    mModel.WriteFromOutside(kParam, 0.6f);
    const ParsedXml xml("<knob param=\"1\" image=\"img/knob_4.png\" show-ghost=\"1\" style-reverse=\"1\"/>");
    // Put together by hand, as Build returns a plain Slider and Make takes no image: the
    // attributes come from the XML, then the strip and the size are set.
    auto slider = std::unique_ptr<TestSlider>(
        new TestSlider("s", Slider::GetSliderAttribute(*xml.Root(), mContext), &mModel, kParam));
    ASSERT_TRUE(slider->SetImageStrip(Slider::kImageKey, "img/knob_4.png", 4));
    slider->setSize(20, 20);
    EXPECT_EQ(slider->GetStripFrameNumber(), 2) << "position 0.4";
    // 0.9 of four frames is frame 4. Reversed like the value, it would be 0.1 and frame 1.
    slider->SetGhostValue(kParam, 0.9f);
    EXPECT_EQ(slider->GetGhostFrameNumber(), 4) << "the ghost is not reversed";

    const juce::Colour pixel = PaintContent(*slider).getPixelAt(10, 10);
    const juce::Colour expected = BandColour(2).interpolatedWith(BandColour(4), 0.5f);
    // The 2 levels of slack are for the rounding of 8-bit channels when the two frames are
    // blended.
    EXPECT_NEAR(pixel.getRed(), expected.getRed(), 2);
    EXPECT_NEAR(pixel.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR(pixel.getBlue(), expected.getBlue(), 2);

    slider->SetGhostValue(kParam, -1.0f);
    EXPECT_EQ(BandOfColour(PaintContent(*slider).getPixelAt(10, 10), 4), 2) << "a negative value hides the ghost";
    slider->mHovered = true;
    slider->SetHoverColour(kCursor);
    // An opaque hover colour covers the frame's pixel completely, so the exact colour is expected.
    EXPECT_TRUE(IsColour(PaintContent(*slider), 10, 10, kCursor));
    slider->SetHoverColour(kCursor.withAlpha(0.0f));
    EXPECT_EQ(BandOfColour(PaintContent(*slider).getPixelAt(10, 10), 4), 2) << "a clear hover colour tints nothing";
}

TEST_F(SliderPaintTest, TheKnobAnswersTheMouseOnlyOverItsOpaquePixels)
{
    // The corners of 5 px become 10 px on the 40 px slider, so 2 and 37 fall into them. The hit
    // test has to scale the mouse point to the image: 20 is the middle of the slider but already
    // outside the 20 px image.
    WriteImageWithTransparentCorners(mWidgets.PathOf("img/round.png"), 20, 20, kCursor, 5);
    auto slider = Build("<knob param=\"1\" image=\"img/round.png\" image-nb=\"1\"/>");
    slider->setSize(40, 40);
    EXPECT_FALSE(slider->hitTest(2, 2));
    EXPECT_FALSE(slider->hitTest(37, 37));
    EXPECT_TRUE(slider->hitTest(20, 20));
    EXPECT_TRUE(IsColour(PaintContent(*slider), 20, 20, kCursor)) << "a single image is its own frame";
    slider->SetAlphaHitTest(false);
    // Without the alpha test the same corner answers, though its pixel is still transparent.
    EXPECT_TRUE(slider->hitTest(2, 2));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
