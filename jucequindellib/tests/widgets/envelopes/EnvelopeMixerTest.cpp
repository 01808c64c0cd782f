// The envelope mixer: the diamond, picking, dragging with the coefficients,
// the segment highlights, its images and its build failures.
#include "EnvelopeTestSupport.h"

#include "BindingTestSupport.h"
#include "ButtonTestSupport.h"
#include "Painting.h"
#include "PngFixtures.h"

#include "widgets/envelopes/EnvelopeMixer.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// X0, Y0 ... X4, Y4 are 51 ... 60, the coefficients 61 ... 64.
constexpr int kEnvelopeMixerFirst = 51;
// The modifiers of a fine drag, which moves a point a fifth as far as a plain left drag.
const juce::ModifierKeys kEnvelopeMixerLeftCtrl(juce::ModifierKeys::leftButtonModifier |
                                                juce::ModifierKeys::ctrlModifier);

// Points 0 (0, 0), 1 (0.5, 0), 2 (0.25, 0.5), 3 (1, 0.5), 4 (1, 1). At
// 117 x 117 a pixel is a hundredth of the diamond's window.
class EnvelopeMixerTest : public EnvelopeTest
{
protected:
    // The values are pairs, x before y, so point p uses the parameters 51 + 2p and 52 + 2p; point
    // 3, for example, is 57 and 58. The coefficients are not set here.
    EnvelopeMixerTest()
    {
        const float values[] = {0.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f};
        for (int i = 0; i < 10; ++i)
            mModel.WriteFromOutside(kEnvelopeMixerFirst + i, values[i], false);
    }

    // The count cuts the list off at its end, which lets a test leave out exactly the last
    // parameters: 9 stops before Y4 and 13 before the last coefficient.
    static std::string Element(int count, const std::string& attributes = "")
    {
        std::vector<std::pair<int, std::string>> parameters;
        for (int i = 0; i < count; ++i)
            parameters.emplace_back(kEnvelopeMixerFirst + i, "");
        return "<envelopemixer" + attributes + ">" + MultipleParams(parameters) + "</envelopemixer>";
    }

    std::unique_ptr<EnvelopeMixer> Make(int count = 10, const std::string& attributes = "", int size = 117)
    {
        auto mixer = Build<EnvelopeMixer>(Element(count, attributes));
        mixer->setSize(size, size);
        // UpdateAfterChildrenLoading runs once the size is set. The image test relies on that
        // order: it enlarges the widget afterwards and expects the handles to grow with it.
        mixer->UpdateAfterChildrenLoading();
        mixer->AddListener(&mListener);
        // Clearing comes last, so the journal of a test starts with its own gesture.
        mModel.ClearJournal();
        return mixer;
    }

    // The ten handle images in "img/", image i of BandColour(i + 1), 10 x 20.
    void WriteImages()
    {
        // Off comes before On for each point, so point p has the images 2p and 2p + 1 and the
        // colours 2p + 1 and 2p + 2.
        const char* const files[] = {"0Off", "0On", "1Off", "1On", "2Off", "2On", "3Off", "3On", "4Off", "4On"};
        for (int i = 0; i < 10; ++i)
            WritePng(mWidgets.PathOf(std::string("img/") + files[i] + ".png"), 10, 20, BandColour(i + 1));
    }

    // Mixers are locals of the tests and die before the fixture, so the listener outlives the
    // mixers it is added to.
    MouseListener mListener;
};

TEST_F(EnvelopeMixerTest, TheUnitSquareIsShownAsADiamond)
{
    auto mixer = Make();
    struct Case
    {
        juce::Point<float> mUnits;
        juce::Point<int> mPixel;
    };
    // A pixel is (8.5 + 50 (x + y), 58.5 + 50 (y - x)) with the fraction cut off. For (1, 0) that
    // is (58.5, 8.5), hence (58, 8).
    const Case cases[] = {
        {{0.0f, 0.0f}, {8, 58}},   // left corner
        {{1.0f, 0.0f}, {58, 8}},   // top
        {{1.0f, 1.0f}, {108, 58}}, // right corner
        {{0.0f, 1.0f}, {58, 108}}, // bottom
        {{0.5f, 0.5f}, {58, 58}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mUnits.toString());
        EXPECT_EQ(mixer->ToPixels(test.mUnits), test.mPixel);
        // The way back starts from a whole pixel and so has lost half a pixel on each axis, which
        // the tolerance of 0.02 allows for.
        const juce::Point<float> back = mixer->ToUnits(test.mPixel.toFloat());
        EXPECT_NEAR(back.x, test.mUnits.x, 0.02f);
        EXPECT_NEAR(back.y, test.mUnits.y, 0.02f);
    }
}

TEST_F(EnvelopeMixerTest, ValuesOutsideTheRangeAreClampedBeforeUse)
{
    auto mixer = Make();
    // The values -2 and 5 are limited to 0 and 1, which puts point 0 in the bottom corner of the
    // diamond instead of outside the widget.
    mModel.WriteFromOutside(kEnvelopeMixerFirst, -2.0f);
    mModel.WriteFromOutside(kEnvelopeMixerFirst + 1, 5.0f);
    EXPECT_EQ(mixer->GetPointValue(0), juce::Point<float>(0.0f, 1.0f));
    EXPECT_EQ(mixer->ToPixels(mixer->GetPointValue(0)), juce::Point<int>(58, 108));
}

TEST_F(EnvelopeMixerTest, ThePressPicksTheNearestPointWithinItsRadius)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mUnits;
        int mPicked;
    };
    // Distances are measured in units, not pixels, and the radius lies between 0.11 and 0.12. A
    // press outside the unit square still counts, as 1.11 shows. The place between points 1 and 3
    // is about 0.35 from both.
    const Case cases[] = {
        {"on point 2", {0.25f, 0.5f}, 2},
        {"0.11 right of point 4", {1.11f, 1.0f}, 4},
        {"0.12 above point 0", {0.0f, -0.12f}, -1},
        {"between points 1 and 3", {0.75f, 0.25f}, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        auto mixer = Make();
        EXPECT_EQ(mixer->Pick(test.mUnits), test.mPicked);
    }
}

TEST_F(EnvelopeMixerTest, APressFarFromEveryPointPicksNothingAndDoesNotRepaint)
{
    for (const bool near : {true, false})
    {
        SCOPED_TRACE(near);
        auto mixer = Make();
        // JUCE drops repaints of an invisible component, so without this the counter would stay at
        // 0 in both runs.
        mixer->setVisible(true);
        mListener.mLines.clear();
        // The counter is attached after the mixer is set up and shown, so that it measures the
        // press alone.
        RepaintCounter& repaints = RepaintCounter::On(*mixer);
        const juce::Point<int> pixel =
            mixer->ToPixels(near ? juce::Point<float>(1.0f, 0.5f) : juce::Point<float>(0.75f, 0.25f));
        mixer->mouseDown(MouseEventMaker(*mixer, static_cast<float>(pixel.x), static_cast<float>(pixel.y)));
        EXPECT_EQ(mixer->GetPickedPoint(), near ? 3 : -1);
        EXPECT_EQ(repaints.mCount > 0, near);
        EXPECT_EQ(mListener.mLines, Lines{"down"});
        // Picking point 3 begins the gestures of its two parameters at once, before any movement.
        // A miss begins none.
        EXPECT_EQ(mModel.Journal(), near ? (Lines{"begin 57", "begin 58"}) : Lines{});
    }
}

TEST_F(EnvelopeMixerTest, TheDraggedPointFollowsTheMouseAndGivesTheCoefficients)
{
    auto mixer = Make(14, " compute-coeff=\"1\"");
    const juce::Point<float> from = mixer->ToPixels({0.25f, 0.5f}).toFloat();
    Drag(*mixer, from, from);
    // The coefficients are products of x or 1 - x with y or 1 - y: 0.75 * 0.5 = 0.375 and 0.25 *
    // 0.5 = 0.125, and together they make 1. They are written after the pair on each drag and have
    // no begin or end lines of their own.
    EXPECT_EQ(mModel.Journal(),
              (Lines{"begin 55", "begin 56", "set 55 0.25 silent", "set 56 0.5 silent", "set 61 0.375 silent",
                     "set 62 0.125 silent", "set 63 0.125 silent", "set 64 0.375 silent", "end 55", "end 56"}));
    EXPECT_EQ(mixer->GetPickedPoint(), -1);
    // Without the flag only the point's pair is written; it follows the
    // mouse to within a pixel.
    auto plain = Make();
    const juce::Point<float> start = plain->ToPixels({1.0f, 0.5f}).toFloat();
    // Because the square is turned, this travel changes both values: 20 pixels left and 10 down
    // are -0.3 in x and -0.1 in y, so the point goes from (1, 0.5) to about (0.7, 0.4).
    const juce::Point<float> end = start + juce::Point<float>(-20.0f, 10.0f);
    Drag(*plain, start, end);
    const Lines journal = mModel.Journal();
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[2].substr(0, 7), "set 57 ");
    EXPECT_EQ(journal[3].substr(0, 7), "set 58 ");
    const juce::Point<int> landed = plain->ToPixels(plain->GetPointValue(3));
    EXPECT_NEAR(landed.x, end.x, 1);
    EXPECT_NEAR(landed.y, end.y, 1);
    // With ctrl it moves a fifth as far.
    mModel.WriteFromOutside(57, 1.0f, false);
    mModel.WriteFromOutside(58, 0.5f, false);
    auto fine = Make();
    Drag(*fine, start, end, kEnvelopeMixerLeftCtrl);
    const juce::Point<float> moved = fine->GetPointValue(3) - juce::Point<float>(1.0f, 0.5f);
    // The comparison needs the first mixer to hold the result of its own drag here, about (-0.3,
    // -0.1) from the start, although 57 and 58 have been written since. A fifth of that is (-0.06,
    // -0.02).
    const juce::Point<float> full = plain->GetPointValue(3) - juce::Point<float>(1.0f, 0.5f);
    EXPECT_NEAR(moved.x, full.x / 5.0f, 0.01f);
    EXPECT_NEAR(moved.y, full.y / 5.0f, 0.01f);
}

TEST_F(EnvelopeMixerTest, TheLowestHighlightedSegmentShowsTheHighlight)
{
    auto mixer = Make(10, " line-color=\"ff0000ff\" hl-line-color=\"ffff0000\"", 1161);
    CallSlot(*mixer, "segment-2-hl");
    CallSlot(*mixer, "segment-4-hl");
    // Both highlights are on, and the smaller number wins.
    EXPECT_EQ(mixer->GetHighlightedSegment(), 2);
    // The middles of segments 2 (points 1, 2) and 4 (points 3, 4).
    const juce::Point<int> second = mixer->ToPixels({0.375f, 0.25f});
    const juce::Point<int> fourth = mixer->ToPixels({1.0f, 0.75f});
    juce::Image image = PaintContent(*mixer);
    EXPECT_EQ(ArgbAt(image, second.x, second.y), 0xffff0000u);
    EXPECT_EQ(ArgbAt(image, fourth.x, fourth.y), 0xff0000ffu);
    CallSlot(*mixer, "segment-2-no-hl");
    // Segment 4 was switched on earlier and is not called again: the mixer has to remember each
    // segment's state and not just the one it shows.
    EXPECT_EQ(mixer->GetHighlightedSegment(), 4);
    image = PaintContent(*mixer);
    EXPECT_EQ(ArgbAt(image, second.x, second.y), 0xff0000ffu);
    EXPECT_EQ(ArgbAt(image, fourth.x, fourth.y), 0xffff0000u);
    CallSlot(*mixer, "segment-4-no-hl");
    // The value 0 means that no segment is highlighted, which is why segments count from 1.
    EXPECT_EQ(mixer->GetHighlightedSegment(), 0);
}

TEST_F(EnvelopeMixerTest, HandlesAreTheImagesScaledAboutThePointsThePickedOneOn)
{
    WriteImages();
    auto mixer = Make(10, " img-path=\"img/\"", 1161);
    // The ten images are numbered from 0, so this is the last one. Without the images the colour
    // checks below would say nothing useful.
    ASSERT_NE(mixer->GetImage("img-path9"), nullptr);
    mixer->setSize(1161 * 2, 1161 * 2);
    const juce::Point<int> third = mixer->ToPixels({1.0f, 0.5f});
    // No release follows, so point 3 is still picked while the mixer is painted.
    mixer->mouseDown(MouseEventMaker(*mixer, static_cast<float>(third.x), static_cast<float>(third.y)));
    const juce::Image image = PaintContent(*mixer);
    // Images of 10 x 20 on a 1161 widget become 20 x 40 on one twice as large.
    for (int point = 0; point < EnvelopeMixer::kPointCount; ++point)
    {
        SCOPED_TRACE(point);
        const juce::Point<int> centre = mixer->ToPixels(mixer->GetPointValue(point));
        // A point that is not picked shows its Off image, band 2p + 1, and the picked one its On
        // image: point 3 gives 8 instead of 7.
        const int band = 2 * point + (point == 3 ? 2 : 1);
        // A handle of 20 x 40 reaches 10 to each side and 20 up and down, so both offsets lie
        // inside it. At its unscaled size it would end 10 above and below the point and miss them.
        EXPECT_EQ(BandOfColour(juce::Colour(ArgbAt(image, centre.x + 5, centre.y - 15)), 10), band);
        EXPECT_EQ(BandOfColour(juce::Colour(ArgbAt(image, centre.x - 5, centre.y + 15)), 10), band);
        // This pixel is just outside the scaled handle on both axes, so a handle that is too large
        // or off centre is noticed.
        EXPECT_EQ(ArgbAt(image, centre.x + 11, centre.y - 24) >> 24, 0u);
    }
}

TEST_F(EnvelopeMixerTest, MissingParametersOrImagesFailTheBuild)
{
    struct Case
    {
        const char* mName;
        std::string mElement;
        std::string mMessage;
    };
    // The message names the first role that could not be bound: the unknown name takes the fifth
    // place, which is X2. Ten parameters are enough without compute-coeff, and the flag asks for
    // four more.
    const Case cases[] = {
        {"nine parameters", Element(9), "EnvelopeMixer::Create : unable to find parameter attached to Y4"},
        {"an unknown parameter",
         "<envelopemixer>" + MultipleParams({{51, ""}, {52, ""}, {53, ""}, {54, ""}}) +
             "<multiple_params param=\"none\"/>" + MultipleParams({{56, ""}, {57, ""}, {58, ""}, {59, ""}, {60, ""}}) +
             "</envelopemixer>",
         "EnvelopeMixer::Create : unable to find parameter attached to X2"},
        {"coefficients without their parameters", Element(13, " compute-coeff=\"1\""),
         "EnvelopeMixer::Create : compute-coeff needs 14 parameters, got 13"},
        {"no images", Element(10, " img-path=\"img/\""), "Can't find image img/0Off.png for envelopemixer env"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The last case never calls WriteImages, so the first file looked for, 0Off.png, is the
        // one reported.
        EXPECT_EQ(ThrownMessage([&] { Build<EnvelopeMixer>(test.mElement); }), test.mMessage);
    }
}

TEST_F(EnvelopeMixerTest, ADisabledMixerIgnoresTheMouseBaseHandlersIncluded)
{
    auto mixer = Make();
    mixer->setEnabled(false);
    VoidSignalCounter presses(*mixer, "MouseDownVoid");
    // The press is exactly on point 2, which an enabled mixer would pick, so the empty results can
    // come only from the disabled state.
    const juce::Point<float> from = mixer->ToPixels({0.25f, 0.5f}).toFloat();
    Drag(*mixer, from, from + juce::Point<float>(10.0f, 10.0f));
    EXPECT_EQ(presses.mCount, 0);
    EXPECT_TRUE(mListener.mLines.empty());
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(mixer->GetPickedPoint(), -1);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
