// The time-slice line on the recording model with 448-byte frame blocks:
// its id layout, its points, inserts, drags, deletes, store and paste, the
// selected slice per partial and the playback dot; no edit gesture ever,
// and nothing written while no partial is current.
#include "ButtonTestSupport.h"
#include "MouseEvents.h"
#include "RecordingParameterModel.h"
#include "WidgetBuild.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "TestSupport/LogCapture.h"
#include "widgets/orlun/TimeSliceLine.h"

#include <gtest/gtest.h>

#include <limits>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The nine base ids. The first two stand for single parameters; the others start runs: 51 slots
// each for existence, delay and span, 12 * 51 frames, and 12 values each for playback frame,
// playback fraction and remembered selection. They lie far enough apart for the runs not to
// overlap, so an id in the journal names one parameter.
constexpr std::int32_t kTimeSliceLinePartialParam = 1;
constexpr std::int32_t kTimeSliceLineSelectedParam = 2;
constexpr std::int32_t kExists = 100;
constexpr std::int32_t kDelays = 200;
constexpr std::int32_t kSpans = 300;
constexpr std::int32_t kFrames = 1000;
constexpr std::int32_t kPlaybackFrames = 2000;
constexpr std::int32_t kPlaybackFractions = 2100;
constexpr std::int32_t kSelections = 2200;
// Times 0 ... 50 over a 100-unit axis of 1000 pixels: 10 pixels a unit.
constexpr float kMaxSpan = 50.0f;
// Counted from 1, with 0 for no partial. Runs with one entry per partial are therefore indexed by
// kPartial - 1, and the frames of partial 3 start at 1000 + 51 * 2 = 1102.
constexpr int kPartial = 3;

// ExpandParamIds goes by position, so the order here is part of the layout.
std::vector<std::int32_t> BaseIds()
{
    return {kTimeSliceLinePartialParam,
            kTimeSliceLineSelectedParam,
            kExists,
            kDelays,
            kSpans,
            kFrames,
            kPlaybackFrames,
            kPlaybackFractions,
            kSelections};
}

// The frame of a slot: 448 bytes of one letter.
std::string Frame(char letter)
{
    return std::string(TimeSliceLine::kFrameSize, letter);
}

// Both times are in axis units from 0 to kMaxSpan. A slice lies at the position of the slice
// before it plus its delay plus its span, so {2, 3} after slice 0 stands at 5 units, or 50 pixels.
struct Slice
{
    float mDelay;
    float mSpan;
    char mFrame;
};

// Holds the model and a line built anew by each Load. Tests act on the line as the mouse or a
// signal would, then compare the pixel centres with the times and frames in the model, while the
// journal shows what was written and whether a gesture was opened.
class TimeSliceLineTest : public ::testing::Test
{
protected:
    TimeSliceLineTest()
    {
        // Step 3 of 0 to 12 makes partial 3 current from the start. The selected slice has 51
        // steps, so slice i is stored as i / 50.
        mModel.DeclareSteps(kTimeSliceLinePartialParam, std::vector<std::string>(13, "p"),
                            static_cast<float>(kPartial) / 12.0f);
        mModel.DeclareSteps(kTimeSliceLineSelectedParam, std::vector<std::string>(51, "s"));
        for (int slice = 0; slice < 51; ++slice)
        {
            // The mapping from 0 to 50 lets the line turn normalised values into times, and Delay
            // and Span undo it by multiplying with kMaxSpan.
            mModel.Declare(kDelays + slice).mMapping = MappingTools::Mapping(0.0f, kMaxSpan, "linear", -1);
            mModel.Declare(kSpans + slice).mMapping = MappingTools::Mapping(0.0f, kMaxSpan, "linear", -1);
        }
    }

    // Slices 0 ... n - 1 exist with these times and frames of the current partial.
    void Load(const std::vector<Slice>& slices)
    {
        // Clears the whole run first, or slices from an earlier Load in the same test would
        // lengthen the new line.
        for (int slice = 0; slice < 51; ++slice)
            mModel.Parameter(kExists + slice).mValue = 0.0f;
        for (std::size_t slice = 0; slice < slices.size(); ++slice)
        {
            const auto i = static_cast<std::int32_t>(slice);
            mModel.Parameter(kExists + i).mValue = 1.0f;
            mModel.Parameter(kDelays + i).mValue = slices[slice].mDelay / kMaxSpan;
            mModel.Parameter(kSpans + i).mValue = slices[slice].mSpan / kMaxSpan;
            SetFrame(slice, Frame(slices[slice].mFrame));
        }
        // An axis of 100 units on 1000 pixels gives the 10 pixels a unit that the expected centres
        // rest on. The size is set before the children are laid out, and the journal is cleared
        // last so that it holds just what the test itself causes.
        mLine = std::make_unique<TimeSliceLine>("line", &mModel, TimeSliceLine::ExpandParamIds(BaseIds()), 100);
        mLine->setSize(1000, 100);
        mLine->UpdateAfterChildrenLoading();
        mLine->ResizeChildren();
        mModel.ClearJournal();
    }

    void SetFrame(std::size_t slice, const std::string& bytes, int partial = kPartial)
    {
        // The partial counts from 1, so partial 3, slice 2 is id 1000 + 102 + 2 = 1104. The line
        // isn't told of the change.
        Testing::RecordedParameter& frame =
            mModel.Parameter(kFrames + 51 * (partial - 1) + static_cast<std::int32_t>(slice));
        frame.mIsData = true;
        frame.mData = bytes;
    }

    std::string FrameOf(int slice) { return mModel.Parameter(kFrames + 51 * (kPartial - 1) + slice).mData; }
    // The first letter of each existing slot's frame, "?" when it is no frame.
    std::string Frames()
    {
        std::string letters;
        // Stops at the first slot that doesn't exist, as the line does with its points, so frames
        // left in later slots don't appear.
        for (int slice = 0; slice < 51 && mModel.Value(kExists + slice) == 1.0f; ++slice)
            letters += FrameOf(slice).size() == TimeSliceLine::kFrameSize ? FrameOf(slice)[0] : '?';
        return letters;
    }
    std::vector<int> Centres()
    {
        std::vector<int> centres;
        for (int point = 0; point < mLine->GetPointCount(); ++point)
            centres.push_back(mLine->GetSlicePoint(point).GetCentreX());
        return centres;
    }
    float Delay(int slice) { return mModel.Value(kDelays + slice) * kMaxSpan; }
    float Span(int slice) { return mModel.Value(kSpans + slice) * kMaxSpan; }
    void Click(int x) { mLine->mouseDown(Testing::MouseAt(*mLine, static_cast<float>(x), 50.0f)); }
    // Looks for journal lines that start with "begin" or "end"; plain writes such as "set 102 0
    // notify" are allowed, and an empty journal passes as well.
    bool NoGesture()
    {
        for (const std::string& line : mModel.Journal())
            if (line.rfind("begin", 0) == 0 || line.rfind("end", 0) == 0)
                return false;
        return true;
    }

    // Declared before mLine so that it outlives the line, which is given a pointer to it.
    Testing::RecordingParameterModel mModel;
    std::unique_ptr<TimeSliceLine> mLine;
};

TEST(TimeSliceIds, TheTwoAddressingsOfFrameDataAgree)
{
    std::vector<std::int32_t> ids = TimeSliceLine::ExpandParamIds(BaseIds());
    ASSERT_EQ(ids.size(), 804u);
    for (int k = 1; k <= 12; ++k)
        for (int slice = 0; slice < 51; ++slice)
        {
            // With partials counted from 1 the frames start at 104 + 51 * k, with partials counted
            // from 0 at 155 + 51 * (k - 1); for k = 1 both give 155. The 51 positions from 104 are
            // the spans, which is why the first form needs k to be at least 1.
            ASSERT_EQ(ids[104 + 51 * k + slice], ids[155 + 51 * (k - 1) + slice]);
            ASSERT_EQ(ids[104 + 51 * k + slice], kFrames + 51 * (k - 1) + slice);
        }
    // The twelve selections end at position 802 and the playback frames begin at 767, right after
    // the last frame at 766. Position 803 closes the layout with an id of 0.
    EXPECT_EQ(ids[790 + 12], kSelections + 11);
    EXPECT_EQ(ids[766 + 1], kPlaybackFrames);
    EXPECT_EQ(ids[803], 0);
}

TEST_F(TimeSliceLineTest, PointsFollowTheTimesOfTheLeadingRunOfSlices)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    // B lies at (2 + 3) * 10 = 50 and C, 10 units further, at 150.
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 150}));
    EXPECT_EQ(mLine->GetSlicePoint(1).getName(), "TimeSliceDragPoint1");
    EXPECT_EQ(mLine->GetSlicePoint(1).getWidth(), 60);
    EXPECT_EQ(mLine->GetDelayAnchor(0).getName(), "TimeSliceDragDelayAnchor0");
    // Anchor i belongs to slice i + 1 and marks the end of its delay, here 2 units after slice 0.
    // C has no delay, so anchor 1 is hidden.
    EXPECT_EQ(mLine->GetDelayAnchor(0).GetCentreX(), 20);
    EXPECT_TRUE(mLine->GetDelayAnchor(0).isVisible());
    EXPECT_FALSE(mLine->GetDelayAnchor(1).isVisible());
    EXPECT_EQ(mLine->GetDelayAnchor(1).mShape, DraggablePoint::kSquare);

    // A slice after a gap is not shown.
    mModel.WriteFromOutside(kExists + 4, 1.0f);
    // Slot 3 is empty, and the run of points ends there even though slot 4 now exists.
    EXPECT_EQ(mLine->GetPointCount(), 3);
    // A time that is no number counts as 0.
    mModel.WriteFromOutside(kSpans + 1, std::numeric_limits<float>::quiet_NaN());
    // B keeps its delay of 2 and loses its span, which moves it to 20; C follows 10 units behind
    // at 120.
    EXPECT_EQ(Centres(), (std::vector<int>{0, 20, 120}));
}

TEST_F(TimeSliceLineTest, ClicksAtOrLeftOfSliceZeroOrOnAFullLineAddNothing)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}});
    Click(0);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(mLine->GetPointCount(), 2);

    // 51 slices fill the slots, so a click far to the right, which would otherwise append, has no
    // slot to go to.
    std::vector<Slice> full(51, Slice{0, 1, 'F'});
    Load(full);
    Click(900);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(TimeSliceLineTest, AClickRightOfTheLastPointAppendsWithTheDistanceCapped)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    Click(400);
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 150, 400}));
    EXPECT_EQ(Delay(3), 0.0f);
    // 400 - 150 pixels are 25 units, taken as span with no delay.
    EXPECT_FLOAT_EQ(Span(3), 25.0f);
    EXPECT_EQ(mLine->GetSelectedSlice(), 3);
    Click(990);
    // 990 is 59 units beyond the last point. The span is held at 50, so the point appears at 400 +
    // 500 = 900 and not under the mouse.
    EXPECT_FLOAT_EQ(Span(4), kMaxSpan);
    EXPECT_EQ(Centres().back(), 900);
    EXPECT_TRUE(NoGesture());
}

TEST_F(TimeSliceLineTest, AnInsertShiftsTheLaterFramesAndKeepsTheNextSliceInPlace)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {5, 5, 'C'}, {0, 10, 'D'}});
    // T = 7 is above the next span 5: delay 2, span 5.
    Click(120);
    // The click is 7 units after B. C was 10 units after B and gets the remaining 3 as its span,
    // which keeps it at 150 and D at 250.
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 120, 150, 250}));
    EXPECT_FLOAT_EQ(Delay(2), 2.0f);
    EXPECT_FLOAT_EQ(Span(2), 5.0f);
    EXPECT_EQ(Delay(3), 0.0f);
    EXPECT_FLOAT_EQ(Span(3), 3.0f);
    // Later frames move up one slot, and the new slice has the same frame as the slice it was put
    // before, hence the second C.
    EXPECT_EQ(Frames(), "ABCCD");
    EXPECT_EQ(mLine->GetSelectedSlice(), 2);
    // T = 1 is below the next span: delay 0, span T.
    Click(60);
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 60, 120, 150, 250}));
    EXPECT_EQ(Delay(2), 0.0f);
    EXPECT_FLOAT_EQ(Span(2), 1.0f);
    // T is now (60 - 50) / 10 = 1. The slice at 120 doesn't move, and its frame is doubled once
    // more.
    EXPECT_EQ(Frames(), "ABCCCD");
    EXPECT_TRUE(NoGesture());
}

TEST_F(TimeSliceLineTest, ABadFrameBlockIsNotCopiedButTheSlicesStayWhole)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    SetFrame(2, Frame('C').substr(0, 447));
    Click(60);
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 60, 150}));
    // The block of 447 bytes is no frame, so it isn't copied to slot 3 and stays in slot 2. Times
    // and existence are shifted all the same, which keeps C at 150.
    EXPECT_EQ(FrameOf(3), "");
    EXPECT_EQ(FrameOf(2).size(), 447u);
}

TEST_F(TimeSliceLineTest, DragsStopAtTheLongestSpanAndBeyondTheDelayEnd)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    DraggablePoint& point = mLine->GetSlicePoint(1);
    mLine->OnPointPressed(&point, 1, {50, 50}, Testing::MouseAt(point, 30.0f, 30.0f));
    EXPECT_EQ(mLine->GetSelectedSlice(), 1);
    // Past delay + M: back at that distance; the neighbour on the right bounds it.
    mLine->OnPointDragged(&point, 1, {600, 50});
    // The span alone would allow 2 + 50 units, or 520 pixels, but C stands at 150. The span is
    // then 15 - 2 = 13.
    EXPECT_EQ(point.GetCentreX(), 150);
    EXPECT_FLOAT_EQ(Span(1), 13.0f);
    Load({{0, 0, 'A'}, {2, 3, 'B'}});
    // Taken again from the line that the second Load built; the first reference belonged to the
    // line it replaced.
    DraggablePoint& last = mLine->GetSlicePoint(1);
    mLine->OnPointDragged(&last, 1, {900, 50});
    // Without a neighbour on the right the limit is the delay of 2 plus the longest span of 50,
    // which makes 520 pixels.
    EXPECT_EQ(last.GetCentreX(), 520);
    EXPECT_FLOAT_EQ(Span(1), kMaxSpan);
    // Left of the delay end: the delay is the distance, the span 0.
    mLine->OnPointDragged(&last, 1, {10, 50});
    EXPECT_FLOAT_EQ(Delay(1), 1.0f);
    EXPECT_EQ(Span(1), 0.0f);
    // Onto the left neighbour.
    mLine->OnPointDragged(&last, 1, {0, 50});
    EXPECT_EQ(last.GetCentreX(), 0);
    // Slice 0 stays.
    mLine->OnPointDragged(&mLine->GetSlicePoint(0), 0, {300, 50});
    EXPECT_EQ(mLine->GetSlicePoint(0).GetCentreX(), 0);
    EXPECT_TRUE(NoGesture());
}

TEST_F(TimeSliceLineTest, AnAnchorDragSetsTheDelayWithinTheLongestSpan)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}});
    DraggablePoint& anchor = mLine->GetDelayAnchor(0);
    mLine->OnPointDragged(&anchor, 0, {30, 50});
    EXPECT_FLOAT_EQ(Delay(1), 3.0f);
    // The anchor is at 3 units, and the unchanged span of 3 puts the slice at 60.
    EXPECT_EQ(anchor.GetCentreX(), 30);
    // The span stays, so the slice moves with its delay.
    EXPECT_EQ(Centres(), (std::vector<int>{0, 60}));
    mLine->OnPointDragged(&anchor, 0, {900, 50});
    EXPECT_FLOAT_EQ(Delay(1), kMaxSpan);
    mLine->OnPointDragged(&anchor, 0, {0, 50});
    // A delay of 0 hides the anchor, just as on loading.
    EXPECT_FALSE(anchor.isVisible());
}

TEST_F(TimeSliceLineTest, HoverGrowsPointsOtherThanTheSelectedOneAndAnAnchorSelectsTheSliceAfterIt)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    DraggablePoint& point = mLine->GetSlicePoint(2);
    const juce::MouseEvent event = Testing::MouseAt(point, 1.0f, 1.0f);
    mLine->OnPointMouseEnter(&point, 2, event);
    EXPECT_EQ(point.getWidth(), 84);
    // The point grows from 60 to 84 around its centre, so hovering doesn't shift its place on the
    // axis.
    EXPECT_EQ(point.GetCentreX(), 150);
    mLine->OnPointMouseExit(&point, 2, event);
    EXPECT_EQ(point.getWidth(), 60);
    // Slice 0 is the selected one here, so its point keeps its size.
    mLine->OnPointMouseEnter(&mLine->GetSlicePoint(0), 0, event);
    EXPECT_EQ(mLine->GetSlicePoint(0).getWidth(), 60);

    DraggablePoint& anchor = mLine->GetDelayAnchor(0);
    EXPECT_EQ(anchor.getWidth(), 54);
    mLine->OnPointPressed(&anchor, 0, {20, 50}, event);
    EXPECT_EQ(mLine->GetSelectedSlice(), 1);
    EXPECT_TRUE(mLine->GetSlicePoint(1).IsSelected());
    EXPECT_FALSE(mLine->GetSlicePoint(0).IsSelected());
    EXPECT_FLOAT_EQ(mModel.Value(kTimeSliceLineSelectedParam), 1.0f / 50.0f);
}

TEST_F(TimeSliceLineTest, DeletingKeepsTheSlicesThatFollowInPlace)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}, {0, 10, 'D'}});
    // Slice 0 can't be deleted. The journal is cleared after the selection, so that an empty one
    // shows that the delete slot wrote nothing.
    mLine->SelectSlice(0, true);
    mModel.ClearJournal();
    Testing::CallSlot(*mLine, TimeSliceLine::kDeleteSlot);
    EXPECT_TRUE(mModel.Journal().empty());

    mLine->SelectSlice(1, true);
    Testing::CallSlot(*mLine, TimeSliceLine::kDeleteSlot);
    EXPECT_EQ(Centres(), (std::vector<int>{0, 150, 250}));
    EXPECT_EQ(Frames(), "ACD");
    EXPECT_FLOAT_EQ(Delay(1), 2.0f);
    // C was 2 + 3 + 10 = 15 units after A. It now has the delay of 2 and takes the rest as span,
    // 15 - 2 = 13, and so stays at 150.
    EXPECT_FLOAT_EQ(Span(1), 13.0f);
    EXPECT_EQ(mLine->GetSelectedSlice(), 0);

    mLine->SelectSlice(2, true);
    mModel.ClearJournal();
    Testing::CallSlot(*mLine, TimeSliceLine::kDeleteSlot);
    const std::vector<std::string> writes = mModel.Journal();
    ASSERT_FALSE(writes.empty());
    // Id 102 is the existence flag of slot 2. For the last slice there is nothing to shift, so
    // clearing the flag comes first, and the frame bytes stay behind in the slot.
    EXPECT_EQ(writes[0], "set 102 0 notify");
    EXPECT_EQ(Centres(), (std::vector<int>{0, 150}));
    EXPECT_EQ(FrameOf(2), Frame('D'));
    EXPECT_TRUE(NoGesture());
}

TEST_F(TimeSliceLineTest, APasteCopiesTheStoredFrameAndKeepsTheDestinationsTimes)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    // Nothing stored yet: nothing pasted.
    Testing::CallSlot(*mLine, TimeSliceLine::kPasteSlot);
    EXPECT_EQ(Frames(), "ABC");
    // Store remembers the frame of the selected slice and paste writes it to the slice selected at
    // that time, so the selection has to change between the two.
    mLine->SelectSlice(2, true);
    Testing::CallSlot(*mLine, TimeSliceLine::kStoreSlot);
    mLine->SelectSlice(1, true);
    Testing::CallSlot(*mLine, TimeSliceLine::kPasteSlot);
    EXPECT_EQ(FrameOf(1), FrameOf(2));
    EXPECT_EQ(Frames(), "ACC");
    EXPECT_FLOAT_EQ(Delay(1), 2.0f);
    EXPECT_FLOAT_EQ(Span(1), 3.0f);
    EXPECT_EQ(Centres(), (std::vector<int>{0, 50, 150}));
    EXPECT_TRUE(NoGesture());
}

TEST_F(TimeSliceLineTest, TheSelectedSliceIsStoredPerPartialInFiftieths)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}});
    // The selection goes both to the entry of the current partial and to the shared parameter, as
    // 37 / 50 = 0.74.
    mLine->SelectSlice(37, true);
    EXPECT_FLOAT_EQ(mModel.Value(kSelections + kPartial - 1), 0.74f);
    EXPECT_FLOAT_EQ(mModel.Value(kTimeSliceLineSelectedParam), 37.0f / 50.0f);

    int frameChanges = 0;
    DeclarativeUI::Slots listener;
    listener.RegisterSlot("changed", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([&] { ++frameChanges; }));
    ASSERT_TRUE(
        DeclarativeUI::SignalConnector(mLine.get(), &listener).Connect(TimeSliceLine::kFrameChangedSignal, "changed"));
    // Partial 5 remembers slice 50 as 1.0.
    mModel.Parameter(kSelections + 4).mValue = 1.0f;
    mModel.WriteFromOutside(kTimeSliceLinePartialParam, 5.0f / 12.0f);
    EXPECT_EQ(mLine->GetCurrentPartial(), 5);
    EXPECT_EQ(mLine->GetSelectedSlice(), 50);
    EXPECT_EQ(frameChanges, 1);
    mModel.Parameter(kSelections + 2).mValue = 0.74f;
    mModel.WriteFromOutside(kTimeSliceLinePartialParam, 3.0f / 12.0f);
    EXPECT_EQ(mLine->GetSelectedSlice(), 37);

    // Clears the entries of the twelve partials, not just that of the current one.
    Testing::CallSlot(*mLine, TimeSliceLine::kResetSlot);
    for (int partial = 0; partial < 12; ++partial)
        EXPECT_EQ(mModel.Value(kSelections + partial), 0.0f) << partial;
    EXPECT_EQ(mLine->GetSelectedSlice(), 0);
}

TEST_F(TimeSliceLineTest, WithoutACurrentPartialNothingIsWritten)
{
    // Step 0 means no partial. It is set before Load so that the line starts without one; the
    // slices still exist, so clicks and slots would have something to work on.
    mModel.Parameter(kTimeSliceLinePartialParam).mValue = 0.0f;
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    Click(60);
    Click(400);
    mLine->SelectSlice(1, false);
    for (const char* slot :
         {TimeSliceLine::kStoreSlot, TimeSliceLine::kPasteSlot, TimeSliceLine::kDeleteSlot, TimeSliceLine::kResetSlot})
        Testing::CallSlot(*mLine, slot);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{});
    EXPECT_EQ(Frames(), "ABC");
}

TEST_F(TimeSliceLineTest, ThePlaybackDotLiesBetweenItsSlices)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}, {0, 10, 'C'}});
    // At first the dot sits on slice 0.
    EXPECT_EQ(mLine->PlaybackDot(), juce::Rectangle<float>(-12.0f, 38.0f, 24.0f, 24.0f));
    // The value is a little above 1/51, so rounding can't drop it to slice 0. Half the way from
    // slice 1 at 50 to slice 2 at 150 is 100, and less half the dot that gives a left edge of 88.
    mModel.WriteFromOutside(kPlaybackFrames + kPartial - 1, 1.0f / 51.0f + 0.001f);
    mModel.WriteFromOutside(kPlaybackFractions + kPartial - 1, 0.5f);
    ASSERT_TRUE(mLine->PlaybackDot().has_value());
    EXPECT_EQ(*mLine->PlaybackDot(), juce::Rectangle<float>(88.0f, 38.0f, 24.0f, 24.0f));
    // Another partial's playback moves nothing.
    mModel.WriteFromOutside(kPlaybackFractions, 0.0f);
    EXPECT_EQ(mLine->PlaybackDot()->getX(), 88.0f);
    // The last slice has no slice after it.
    mModel.WriteFromOutside(kPlaybackFrames + kPartial - 1, 2.0f / 51.0f + 0.001f);
    EXPECT_FALSE(mLine->PlaybackDot().has_value());
}

TEST_F(TimeSliceLineTest, APositionBeyondThePointsIsLoggedAndGivesZero)
{
    Load({{0, 0, 'A'}, {2, 3, 'B'}});
    // Has to exist before the call, as it collects what is logged while it lives.
    const Quindel::Testing::LogCapture log;
    EXPECT_EQ(mLine->SliceX(5), 0);
    EXPECT_EQ(log.Matching({"Non zero point has no predecessor", "index : 5"}).size(), 1u);
}

class TimeSliceLineElementTest : public Testing::WidgetBuildTest
{
protected:
    // Leaves max_time to the caller, so that a test can omit it or give a bad one.
    static std::string Element(const std::string& attributes, int ids = 9)
    {
        std::string children;
        for (int id = 1; id <= ids; ++id)
            children += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
        return R"(<timesliceline title="t" x="0" y="0" w="100" h="20" )" + attributes + ">" + children +
               "</timesliceline>";
    }
};

TEST_F(TimeSliceLineElementTest, MaxTimeIsRequiredOnTheNodeItself)
{
    // The style does hold a max_time of 100, yet the build fails: the attribute is looked for on
    // the node and not in its predefined style.
    EXPECT_FALSE(Build(Element(R"(predefined-style="s")"), "",
                       R"(<predefined-styles><predefined-style title="s" max_time="100"/></predefined-styles>)"));
    EXPECT_EQ(ErrorMessage(), "[TimeSliceLine] missing mandatory max_time attribute");
}

TEST_F(TimeSliceLineElementTest, AMaxTimeOfZeroStopsTheBuild)
{
    // An axis of length 0 would give no scale from time to pixels, so the value is turned down
    // even though the attribute is there.
    EXPECT_FALSE(Build(Element(R"(max_time="0")")));
    EXPECT_EQ(ErrorMessage(), "[TimeSliceLine] mandatory max_time attribute must be above 0");
}

TEST_F(TimeSliceLineElementTest, FewerThanNineIdsStopTheBuild)
{
    EXPECT_FALSE(Build(Element(R"(max_time="100")", 8)));
    EXPECT_EQ(ErrorMessage(), "[TimeSliceLine] nine parameter ids are mandatory, 8 given");
}

TEST_F(TimeSliceLineElementTest, NineIdsBindTheWholeLayout)
{
    ASSERT_TRUE(Build(Element(R"(max_time="100")"))) << ErrorMessage();
    // With base ids 1 to 9 the runs overlap, so the count is checked here and the order of the
    // layout in TimeSliceIds.
    EXPECT_EQ(Get<TimeSliceLine>("t").GetNbParameters(), 804);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
