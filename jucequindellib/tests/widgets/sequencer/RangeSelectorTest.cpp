// The range selector's checks, handle picking and dragging, split
// parameters and drawing over its track.
#include "widgets/sequencer/RangeSelector.h"

#include "DeclarativeUI/Components/IDrawableComponent.h"

#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Builds a range selector from XML over a recording parameter model and checks the parameter
// calls, picks and pixels that result. Load declares both parameter values first, since the build
// rejects bad ones, then adds the track child and finishes the loading. Press and Drag hand mouse
// events straight to the selector that Load left in the fixture, so Load has to run before them.
// Load empties the journal last, which leaves the tests to compare only calls made after the
// loading.
constexpr std::int32_t kStart = 1;
constexpr std::int32_t kStop = 2;
constexpr std::int32_t kSplitStop = 3;
constexpr std::int32_t kSplitStart = 4;

// A track that edits by drawing; a track's own handler runs before its
// mouse listeners', so at its release the selector has seen the press.
class DrawnTrack : public DeclarativeUI::SmartComponent, public DeclarativeUI::IDrawableComponent
{
public:
    DrawnTrack() : SmartComponent("sel_Child") {}

    void mouseUp(const juce::MouseEvent&) override { mEditingAtRelease = IsMouseEditing() ? 1 : 0; }

    // -1 before any release.
    int mEditingAtRelease = -1;
};

// A selector 120 wide over a track at x 10, 101 wide: a handle's x is its
// value × 100 + 10.
class RangeSelectorTest : public ::testing::Test
{
protected:
    RangeSelectorTest() { mWidgets.mContext.mGenerator = &mModel; }

    // The attributes go into the element as raw text, so they bring their own quotes; an empty
    // string builds the plain selector.
    std::unique_ptr<RangeSelector> Build(const std::string& attributes)
    {
        const ParsedXml xml("<rangeselector param-id-start=\"1\" param-id-stop=\"2\" " + attributes + "/>");
        return RangeSelector::Create(*xml.Root(), "sel", mWidgets.mContext);
    }

    RangeSelector& Load(float start, float stop, const std::string& attributes = "")
    {
        return Load(start, stop, attributes, std::make_unique<DeclarativeUI::SmartComponent>("sel_Child"));
    }

    // The values are declared before Build because the build already checks them. The track has to
    // carry the selector's name plus _Child, here sel_Child, or UpdateAfterChildrenLoading throws.
    RangeSelector& Load(float start, float stop, const std::string& attributes,
                        std::unique_ptr<DeclarativeUI::SmartComponent> track)
    {
        mModel.Declare(kStart).mValue = start;
        mModel.Declare(kStop).mValue = stop;
        mSelector = Build(attributes);
        mSelector->setBounds(0, 0, 120, 20);
        // With 101 pixels the last one, x 110, stands for value 1; 0.3 lies at x 40 and 0.6 at x
        // 70.
        track->setBounds(10, 0, 101, 20);
        mTrack = track.get();
        mSelector->addAndMakeVisible(*track);
        mSelector->AddSmartChild(track.release());
        mSelector->UpdateAfterChildrenLoading();
        mModel.ClearJournal();
        return *mSelector;
    }

    void Press(float x) { mSelector->mouseDown(MouseEventMaker(*mSelector, x, 5.0f)); }
    void Drag(float x) { mSelector->mouseDrag(MouseEventMaker(*mSelector, x, 5.0f).Dragged()); }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    std::unique_ptr<RangeSelector> mSelector;
    DeclarativeUI::SmartComponent* mTrack = nullptr;
};

TEST_F(RangeSelectorTest, InvalidStartValuesDoNotBuild)
{
    struct Case
    {
        float mStart;
        float mStop;
        std::string mMessage;
    };
    // The start is above 1, then below 0, then in range but over the stop. In the last row the
    // start is fine and the stop is 1.5, which shows that the stop is checked too.
    const Case cases[] = {
        {1.5f, 1.5f, "Param Value should be normalized 1.500000"},
        {-0.25f, 0.5f, "Param Value should be normalized -0.250000"},
        {0.6f, 0.4f, "Value param 2 is lower than value param 1"},
        {0.2f, 1.5f, "Param Value should be normalized 1.500000"},
    };
    for (const Case& test : cases)
    {
        mModel.Declare(kStart).mValue = test.mStart;
        mModel.Declare(kStop).mValue = test.mStop;
        const std::string thrown = ThrownText([this] { Build(""); });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << test.mStart << " " << test.mStop << ": " << thrown;
    }
    mModel.Declare(kStop).mValue = 0.5f;
    mModel.Declare(kStart).mValue = 0.5f;
    EXPECT_EQ(ThrownText([this] { Build(""); }), "no exception") << "equal values are a range";
}

TEST_F(RangeSelectorTest, MissingParametersOrTrackFailTheBuild)
{
    const ParsedXml xml("<rangeselector param-id-start=\"1\"/>");
    const std::string missing = ThrownText([&] { RangeSelector::Create(*xml.Root(), "sel", mWidgets.mContext); });
    EXPECT_TRUE(StartsWith(missing, "Attribute (param-id-stop) required not defined(")) << missing;
    auto selector = Build("");
    auto other = std::make_unique<DeclarativeUI::SmartComponent>("other_Child");
    selector->addAndMakeVisible(*other);
    selector->AddSmartChild(other.release());
    const std::string noTrack = ThrownText([&] { selector->UpdateAfterChildrenLoading(); });
    EXPECT_TRUE(StartsWith(noTrack, "Midi Zone should have a keyboard child name sel_Child(")) << noTrack;
}

TEST_F(RangeSelectorTest, APressWithinTenPixelsPicksAHandleTheStartFirst)
{
    // Handles at 60 and 65.
    RangeSelector& selector = Load(0.5f, 0.55f);
    // The distance must be under 10, and the start is tried first. At 63 the stop is nearer (2
    // against 3), yet the start is picked; 70 is exactly 10 from the start, so the stop gets it;
    // 75 and 50 are 10 from their nearest handle and pick nothing.
    const std::pair<float, std::int32_t> presses[] = {{63.0f, kStart}, {51.0f, kStart}, {70.0f, kStop},
                                                      {74.5f, kStop},  {75.0f, -1},     {50.0f, -1}};
    for (const auto& [x, active] : presses)
    {
        Press(x);
        EXPECT_EQ(selector.IsDragging(), active >= 0) << x;
        if (active >= 0)
        {
            EXPECT_EQ(selector.GetActiveParamId(), active) << x;
        }
        // Ends the pick so that the next press begins with no handle held, and the drag after the
        // loop has none either.
        selector.mouseUp(MouseEventMaker(selector, x, 5.0f));
    }
    Drag(90.0f);
    EXPECT_TRUE(mModel.Journal().empty()) << "no drag without a picked handle";
}

TEST_F(RangeSelectorTest, HandlesSwapRolesInsteadOfCrossing)
{
    // Start at 40, stop at 70.
    Load(0.3f, 0.6f);
    Press(70.0f);
    Drag(20.0f);
    // The value (20 - 10) / 100 = 0.1 is under the start's 0.3, so the held stop handle turns into
    // the start and parameter 1 is written. The drag wraps its silent write in a begin and end of
    // its own.
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 1", "set 1 0.1 silent", "end 1"}));
    EXPECT_FLOAT_EQ(mModel.Value(kStop), 0.6f) << "the stop handle stays";
    EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({"Drag (sel: val = 0.1 for param 1"}).size(), 1u);
    Drag(50.0f);
    EXPECT_FLOAT_EQ(mModel.Value(kStart), 0.4f) << "the start handle is dragged from then on";
    // At 90 the value 0.8 passes the stop's 0.6, so parameter 2 takes it and parameter 1 keeps the
    // 0.4 of the move before.
    Drag(90.0f);
    EXPECT_FLOAT_EQ(mModel.Value(kStart), 0.4f);
    EXPECT_FLOAT_EQ(mModel.Value(kStop), 0.8f) << "past the stop it is the stop again";
}

TEST_F(RangeSelectorTest, DragValuesAreClampedToTheTrack)
{
    Load(0.3f, 0.6f);
    Press(70.0f);
    // Unclamped this would be (500 - 10) / 100 = 4.9, and the drag to -30 below would give -0.4.
    Drag(500.0f);
    EXPECT_FLOAT_EQ(mModel.Value(kStop), 1.0f);
    mSelector->mouseUp(MouseEventMaker(*mSelector, 500.0f, 5.0f));
    Press(40.0f);
    Drag(-30.0f);
    EXPECT_FLOAT_EQ(mModel.Value(kStart), 0.0f);
}

TEST_F(RangeSelectorTest, EventsFromTheTrackAreTakenInTheSelectorsCoordinates)
{
    Load(0.3f, 0.6f);
    // x 30 of the track is x 40 of the selector: the start handle.
    mSelector->mouseDown(MouseEventMaker(*mTrack, 30.0f, 5.0f));
    ASSERT_TRUE(mSelector->IsDragging());
    EXPECT_EQ(mSelector->GetActiveParamId(), kStart);
    // x 10 of the track is x 20 of the selector, hence 0.1; read as a selector coordinate it would
    // give 0.
    mSelector->mouseDrag(MouseEventMaker(*mTrack, 10.0f, 5.0f).Dragged());
    EXPECT_FLOAT_EQ(mModel.Value(kStart), 0.1f);
}

TEST_F(RangeSelectorTest, ADrawingTrackLeavesAHandleDragAlone)
{
    auto owned = std::make_unique<DrawnTrack>();
    DrawnTrack& track = *owned;
    Load(0.3f, 0.6f, "", std::move(owned));
    // 90 is 20 pixels from the stop handle at 70, so no handle is picked and the track keeps its
    // editing.
    Press(90.0f);
    EXPECT_TRUE(track.IsMouseEditing()) << "a press beside the handles";
    mSelector->mouseUp(MouseEventMaker(*mSelector, 90.0f, 5.0f));
    Press(70.0f);
    EXPECT_FALSE(track.IsMouseEditing()) << "while the handle is dragged";
    mSelector->mouseUp(MouseEventMaker(*mSelector, 70.0f, 5.0f));
    EXPECT_TRUE(track.IsMouseEditing());
}

TEST_F(RangeSelectorTest, AClickOnTheTrackInAWindowReachesTheSelector)
{
    auto owned = std::make_unique<DrawnTrack>();
    DrawnTrack& track = *owned;
    Load(0.3f, 0.6f, "", std::move(owned));
    // A component has a peer only once it is on the desktop, and the click below goes through the
    // peer instead of calling the handlers directly.
    mSelector->addToDesktop(0);
    mSelector->setVisible(true);
    // x 30 of the track is the start handle at 40.
    PointAndClickThroughPeer(track, {30, 5});
    EXPECT_EQ(track.mEditingAtRelease, 0) << "the selector took the press";
    EXPECT_TRUE(track.IsMouseEditing()) << "and gave the track its editing back at the release";
    EXPECT_FALSE(mSelector->IsDragging());
}

TEST_F(RangeSelectorTest, SplitParametersAreCopiedToTheirHandles)
{
    // The split ids run the other way round from the handles' own: 3 drives the stop, parameter 2,
    // and 4 drives the start, parameter 1.
    Load(0.3f, 0.6f, "split-param-stop=\"3\" split-param-start=\"4\"");
    mModel.WriteFromOutside(kSplitStop, 0.7f);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 2", "set 2 0.7 silent", "end 2"}));
    mModel.ClearJournal();
    mModel.WriteFromOutside(kSplitStart, 0.2f);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 1", "set 1 0.2 silent", "end 1"}));
    mModel.ClearJournal();
    mModel.WriteFromOutside(kStart, 0.25f);
    EXPECT_TRUE(mModel.Journal().empty()) << "its own parameters are not copied";
}

// Start at 40, stop at 70; outside the range a dark shade at half opacity.
TEST_F(RangeSelectorTest, HandleImagesFollowTheAttributeOrder)
{
    WritePng(mWidgets.PathOf("handles/blue.png"), 6, 20, juce::Colours::blue);
    struct Case
    {
        std::string mAttributes;
        // Where the image is drawn, and the handle with the marker.
        int mImageLeft;
        int mMarkerX;
    };
    // The order of the attributes decides the handle, not the number in their name. Alone, path2
    // goes to the start, drawn from x 40. With path1 ahead of it, path1 claims the start, and as
    // its file was never written the start keeps the marker; path2 then goes to the stop, 6 wide
    // and ending at 70, so from 64.
    const Case cases[] = {
        {"selector-img-path2=\"handles/blue.png\"", 40, 70},
        {"selector-img-path1=\"handles/none.png\" selector-img-path2=\"handles/blue.png\"", 64, 40},
    };
    for (const Case& test : cases)
    {
        RangeSelector& selector = Load(0.3f, 0.6f, "selector-color=\"FFFF0000\" " + test.mAttributes);
        const juce::Image image = PaintInto(120, 20, [&](juce::Graphics& g) { selector.PaintOverChildrenContent(g); });
        for (int x = test.mImageLeft; x < test.mImageLeft + 6; ++x)
            EXPECT_EQ(image.getPixelAt(x, 15), juce::Colours::blue) << test.mAttributes << " at " << x;
        EXPECT_EQ(image.getPixelAt(test.mMarkerX, 15), juce::Colours::red) << "the line";
        EXPECT_EQ(image.getPixelAt(test.mMarkerX + 3, 1), juce::Colours::red) << "the triangle";
        EXPECT_NE(image.getPixelAt(test.mMarkerX + 5, 15), juce::Colours::red);
        EXPECT_EQ(ArgbAt(image, 55, 15), 0u) << "inside the range";
        const juce::Colour shade = image.getPixelAt(100, 15);
        // Compared with a margin, since JUCE keeps these pixels multiplied by their alpha and
        // reading a half opaque colour back rounds it.
        EXPECT_NEAR(shade.getFloatAlpha(), 0.5f, 0.01f);
        EXPECT_NEAR(shade.getRed(), 85, 3) << "dark grey";
        EXPECT_EQ(image.getPixelAt(20, 15), shade);
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
