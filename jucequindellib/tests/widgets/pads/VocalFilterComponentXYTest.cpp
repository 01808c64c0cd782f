// The vocal filter pad: the field inside its margin, drags limited to the
// part of the field inside the pad, the ring and the handle, and a hidden
// pad that catches up when shown (under Xvfb).
#include "MouseEvents.h"
#include "Painting.h"
#include "WidgetBuild.h"

#include "widgets/pads/VocalFilterComponentXY.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
constexpr int kVocalFilterX = 11;
constexpr int kVocalFilterY = 12;
constexpr float kVocalFilterTolerance = 1e-4f;
const juce::Colour kVocalFilterTestColour(0xff0000ff);

// A pad "v" bound to 11 (across) and 12 (up), drawn in opaque blue. Every
// pad here is first drawn at its laid-out height, so the handle size that
// the first drawing of the process fixes is 24 pixels whatever the order.
class VocalFilterComponentXYTest : public WidgetBuildTest
{
protected:
    VocalFilterComponentXY& Make(int width, int height, const std::string& children = "")
    {
        StartOver();
        EXPECT_TRUE(Build(R"(<vocalfilter title="v" x="0" y="0" w=")" + std::to_string(width) + R"(" h=")" +
                          std::to_string(height) + R"(" fg-color="ff0000ff" check-bounds="0">)" +
                          R"(<multiple_params param="11"/><multiple_params param="12"/>)" + children +
                          "</vocalfilter>"))
            << ErrorMessage();
        return Get<VocalFilterComponentXY>("v");
    }

    void Drag(VocalFilterComponentXY& pad, juce::Point<float> to)
    {
        mModel.ClearJournal();
        DragThrough(pad, {60.0f, 50.0f}, {to});
    }
};

// The opacity of the drawing at a pixel.
float AlphaAt(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getFloatAlpha();
}

// The pixels of a row, left of x, drawn at least half opaque.
int OpaquePixelsLeftOf(const juce::Image& image, int row, int x)
{
    int count = 0;
    for (int column = 0; column < x; ++column)
        count += AlphaAt(image, column, row) > 0.5f ? 1 : 0;
    return count;
}

TEST_F(VocalFilterComponentXYTest, TheHandleSitsOnTheFieldInsideTheMargin)
{
    struct Case
    {
        float mAcross;
        float mUp;
        juce::Point<float> mHandle;
    };
    const Case cases[] = {
        {0.0f, 1.0f, {10.0f, 10.0f}},                                  // values (0, 0) on the field: top left
        {1.0f, 0.0f, {110.0f, 110.0f}},                                // (1, 1): bottom right
        {0.5f, 0.5f, {60.0f, 60.0f}},                                  // the centre: the ring has no radius
        {0.25f, 0.75f, {35.0f, 35.0f}}, {-1.0f, 2.0f, {10.0f, 10.0f}}, // outside 0 ... 1: clamped
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mHandle.toString());
        mModel.WriteFromOutside(kVocalFilterX, test.mAcross);
        mModel.WriteFromOutside(kVocalFilterY, test.mUp);
        VocalFilterComponentXY& pad = Make(120, 120);
        EXPECT_EQ(pad.HandleCentre(), test.mHandle);
        const juce::Image image = PaintContent(pad);
        const auto x = static_cast<int>(test.mHandle.x);
        const auto y = static_cast<int>(test.mHandle.y);
        EXPECT_GT(AlphaAt(image, x, y), 0.75f) << "the handle";
        const juce::Colour pixel = image.getPixelAt(x, y);
        EXPECT_EQ(pixel.getRed() + pixel.getGreen(), 0) << "in the foreground colour";
        EXPECT_GT(pixel.getBlue(), 0xf0);
        EXPECT_EQ(AlphaAt(image, 119, 0), 0.0f) << "outside the ring";
    }
    EXPECT_EQ(VocalFilterComponentXY::GetHandleDiameter(), VocalFilterComponentXY::kHandleSize);
}

TEST_F(VocalFilterComponentXYTest, ADragWritesBothValuesSilently)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mTo;
        juce::Point<float> mValues;
        Lines mJournal;
    };
    const Case cases[] = {
        {"inside", {35.0f, 85.0f}, {0.25f, 0.75f}, {"set 11 0.25 silent", "set 12 0.25 silent"}},
        {"past the top left", {-50.0f, -50.0f}, {0.0f, 0.0f}, {"set 11 0 silent", "set 12 1 silent"}},
        {"past the bottom right", {500.0f, 500.0f}, {1.0f, 1.0f}, {"set 11 1 silent", "set 12 0 silent"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        VocalFilterComponentXY& pad = Make(120, 120);
        Drag(pad, test.mTo);
        EXPECT_FALSE(pad.IsDragging());
        EXPECT_NEAR(pad.GetValueX(), test.mValues.x, kVocalFilterTolerance);
        EXPECT_NEAR(pad.GetValueY(), test.mValues.y, kVocalFilterTolerance);
        EXPECT_EQ(mModel.Journal(), test.mJournal);
    }
    VocalFilterComponentXY& pad = Make(120, 120);
    mModel.ClearJournal();
    pad.mouseDrag(MouseEventMaker(pad, 35.0f, 85.0f).Dragged());
    EXPECT_TRUE(mModel.Journal().empty()) << "no drag without a press on the pad";
}

TEST_F(VocalFilterComponentXYTest, OnAWidePadTheHandleStaysInsideThePad)
{
    // 200 x 100: a field of 180 centred vertically, 50 px above and below the pad.
    struct Case
    {
        float mToY;
        float mHandleY;
        float mUp;
    };
    const Case cases[] = {
        {-100.0f, 10.0f, 1.0f - 50.0f / 180.0f},
        {500.0f, 90.0f, 50.0f / 180.0f},
        {50.0f, 50.0f, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mToY);
        VocalFilterComponentXY& pad = Make(200, 100);
        Drag(pad, {100.0f, test.mToY});
        EXPECT_NEAR(pad.HandleCentre().y, test.mHandleY, kVocalFilterTolerance);
        EXPECT_NEAR(pad.HandleCentre().x, 100.0f, kVocalFilterTolerance);
        EXPECT_NEAR(mModel.Value(kVocalFilterY), test.mUp, kVocalFilterTolerance);
    }
}

TEST_F(VocalFilterComponentXYTest, AHiddenPadIgnoresChangesAndCatchesUpWhenShown)
{
    VocalFilterComponentXY& pad = Make(120, 120);
    mRoot.addToDesktop(0);
    mRoot.setVisible(true);
    ASSERT_TRUE(pad.isShowing());
    mModel.WriteFromOutside(kVocalFilterX, 0.25f);
    mModel.WriteFromOutside(kVocalFilterY, 0.75f);
    EXPECT_EQ(pad.HandleCentre(), juce::Point<float>(35.0f, 35.0f));

    pad.setVisible(false);
    mModel.WriteFromOutside(kVocalFilterX, 1.0f);
    mModel.WriteFromOutside(kVocalFilterY, 0.0f);
    EXPECT_EQ(pad.HandleCentre(), juce::Point<float>(35.0f, 35.0f)) << "hidden: not followed";
    pad.setVisible(true);
    EXPECT_EQ(pad.HandleCentre(), juce::Point<float>(110.0f, 110.0f)) << "shown: caught up";
    mRoot.removeFromDesktop();
}

TEST_F(VocalFilterComponentXYTest, AResizedPadScalesTheRingButKeepsTheHandle)
{
    mModel.WriteFromOutside(kVocalFilterX, 1.0f);
    mModel.WriteFromOutside(kVocalFilterY, 0.5f);
    VocalFilterComponentXY& pad = Make(120, 120);
    ASSERT_EQ(pad.GetReferenceHeight(), 120);
    // The ring through the handle at the right crosses the left edge of the field.
    const juce::Image first = PaintContent(pad);
    const int thin = OpaquePixelsLeftOf(first, 60, 40);
    EXPECT_GE(thin, 1);
    EXPECT_LE(thin, 3);

    pad.setSize(240, 240);
    EXPECT_EQ(pad.Scale(), 2.0f);
    ASSERT_EQ(pad.HandleCentre(), juce::Point<float>(230.0f, 120.0f));
    const juce::Image twice = PaintContent(pad);
    const int thick = OpaquePixelsLeftOf(twice, 120, 40);
    EXPECT_GE(thick, 2 * thin - 1);
    EXPECT_LE(thick, 2 * thin + 1);
    EXPECT_EQ(VocalFilterComponentXY::GetHandleDiameter(), VocalFilterComponentXY::kHandleSize);
    // 8 px from the handle's centre is on it; 16 px, inside the ring, is not.
    EXPECT_GT(AlphaAt(twice, 230 - 6, 120 - 6), 0.75f);
    EXPECT_LT(AlphaAt(twice, 230 - 11, 120 - 11), 0.5f);
}

TEST_F(VocalFilterComponentXYTest, ChildrenKeepTheirPlaceAndScaleTheirSize)
{
    VocalFilterComponentXY& pad = Make(120, 120, R"(<label title="v_child" x="10" y="20" w="30" h="40"/>)");
    pad.setSize(240, 60);
    EXPECT_EQ(Component("v_child")->getBounds(), juce::Rectangle<int>(10, 20, 60, 20));
}

TEST_F(VocalFilterComponentXYTest, APadLaidOutWithoutHeightDrawsUnscaled)
{
    VocalFilterComponentXY pad("v", &mModel, {kVocalFilterX, kVocalFilterY});
    pad.SetForegroundColour(kVocalFilterTestColour);
    pad.setSize(120, 0);
    pad.UpdateAfterChildrenLoading();
    pad.setSize(120, 120);
    EXPECT_EQ(pad.GetReferenceHeight(), 0);
    EXPECT_EQ(pad.Scale(), 1.0f);
    const juce::Point<int> handle = pad.HandleCentre().toInt();
    EXPECT_GT(AlphaAt(PaintContent(pad), handle.x, handle.y), 0.75f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
