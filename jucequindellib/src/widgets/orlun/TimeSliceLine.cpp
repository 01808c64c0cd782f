/*
 * Shows slices as draggable points on a time axis and turns clicks, drags and slots into parameter
 * writes. OnParameterChanged carries a changed parameter back into the cached existence bits and
 * times, then rebuilds or moves the points, so most edits write parameters and leave the display
 * to that path. Positions form a chain: a slice's x is its predecessor's centre plus its own delay
 * and span, so points are placed from left to right. UpdateAfterChildrenLoading has to fill the
 * cache before ResizeChildren builds points from it.
 */
#include "widgets/orlun/TimeSliceLine.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/OrlunDrawing.h"
#include "core/CException.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kTimeSliceLineCreatePlace = "Quindel::JuceQuindelLib::TimeSliceLine::Create";
constexpr int kMissingMaxTimeLine = 575;
constexpr int kBadMaxTimeLine = 577;
constexpr int kTimeSliceLineMissingIdsLine = 570;
constexpr const char* kMaxTimeAttribute = "max_time";

// Sizes in pixels at the height the component had when it was loaded; they scale with its height
// afterwards.
constexpr int kSlicePointShare = 60;
constexpr int kDelayAnchorShare = 54;
constexpr float kHoverGrowth = 1.4f;
constexpr float kPlaybackDotShare = 24.0f;
// One fiftieth, so that slices 0 ... 50 fill 0 ... 1. SliceOfFraction reads it back with 51: slice
// 10 is stored as 0.2, and 0.2 * 51 = 10.2 gives 10 again, while slice 50 reaches 51 and is
// clamped to 50.
constexpr float kSelectionStep = 0.02f;
constexpr int kLastSlice = TimeSliceLine::kSlices - 1;

// The largest whole slice the fraction of 51 slices reaches; no number gives 0.
int SliceOfFraction(float value)
{
    // The clamp would let a NaN through, and converting that to int is undefined.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(
        std::clamp(value * static_cast<float>(TimeSliceLine::kSlices), 0.0f, static_cast<float>(kLastSlice)));
}
} // namespace

TimeSliceLine::TimeSliceLine(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, int maxTime)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mMaxTime(maxTime), mParamIds(paramIds)
{
    using DeclarativeUI::Slot;
    RegisterSignal(kFrameChangedSignal, DeclarativeUI::kSignalVoid, &mFrameChanged);
    RegisterSlot(kStoreSlot, DeclarativeUI::kSignalVoid, Slot<void()>([this] { StoreSlice(); }));
    RegisterSlot(kPasteSlot, DeclarativeUI::kSignalVoid, Slot<void()>([this] { CopySlice(-1, mSelectedSlice); }));
    RegisterSlot(kDeleteSlot, DeclarativeUI::kSignalVoid, Slot<void()>([this] { DeleteSlice(); }));
    RegisterSlot(kResetSlot, DeclarativeUI::kSignalVoid, Slot<void()>([this] { ResetSelectedSlice(); }));
    // The mapping of the first delay serves all delays and spans, in both directions between
    // normalised values and times.
    mTimeMapping = GetParameterController(IdAt(kDelayPosition))->GetMapping();
}

// Takes the points and anchors out of the child list before the vectors that own them are
// destroyed.
TimeSliceLine::~TimeSliceLine()
{
    for (auto& point : mSlicePoints)
        removeChildComponent(point.get());
    for (auto& anchor : mDelayAnchors)
        removeChildComponent(anchor.get());
}

// Each base id starts a run of consecutive ids: with given[3] = 200, the delay of slice 5 sits at
// position 58 and has the id 205. The caller must pass at least nine ids, as the size is not
// checked here. The runs end at position 802, so the last entry stays 0.
std::vector<std::int32_t> TimeSliceLine::ExpandParamIds(const std::vector<std::int32_t>& given)
{
    std::vector<std::int32_t> ids(kListSize, 0);
    const auto fill = [&](int position, std::int32_t first, int count)
    {
        for (int offset = 0; offset < count; ++offset)
            ids[static_cast<std::size_t>(position + offset)] = first + offset;
    };
    fill(kPartialPosition, given[0], 1);
    fill(kSelectedPosition, given[1], 1);
    fill(kExistsPosition, given[2], kSlices);
    fill(kDelayPosition, given[3], kSlices);
    fill(kSpanPosition, given[4], kSlices);
    fill(kFramePosition, given[5], kSlices * kPartials);
    fill(kPlaybackFramePosition, given[6], kPartials);
    fill(kPlaybackFractionPosition, given[7], kPartials);
    fill(kPartialSelectionPosition, given[8], kPartials);
    return ids;
}

std::unique_ptr<TimeSliceLine> TimeSliceLine::Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    if (parameters.mParamIds.size() < static_cast<std::size_t>(kGivenIds))
        throw CException("[TimeSliceLine] nine parameter ids are mandatory, " +
                             std::to_string(parameters.mParamIds.size()) + " given",
                         kTimeSliceLineCreatePlace, kTimeSliceLineMissingIdsLine);
    const DeclarativeUI::AttributeReader reader(node, context, name,
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    if (!reader.Has(kMaxTimeAttribute))
        throw CException("[TimeSliceLine] missing mandatory max_time attribute", kTimeSliceLineCreatePlace,
                         kMissingMaxTimeLine);
    const int maxTime = reader.LeadingInteger(kMaxTimeAttribute, 0);
    // TimeToPixels divides by this value, so 0 must not get through, and a negative one would
    // mirror the axis.
    if (maxTime <= 0)
        throw CException("[TimeSliceLine] mandatory max_time attribute must be above 0", kTimeSliceLineCreatePlace,
                         kBadMaxTimeLine);
    return std::make_unique<TimeSliceLine>(name, context.mGenerator, ExpandParamIds(parameters.mParamIds), maxTime);
}

float TimeSliceLine::ValueAt(int position)
{
    return GetParameterController(IdAt(position))->GetValue();
}

float TimeSliceLine::TimeOf(float value) const
{
    const float time = mTimeMapping.NormalizedToValue(value);
    return std::isfinite(time) ? time : 0.0f;
}

void TimeSliceLine::Write(int position, float value, bool notify)
{
    SetParamValue(IdAt(position), value, notify);
}

// The full width stands for mMaxTime: with 500 pixels for 10000, a time of 1000 is 50 pixels.
float TimeSliceLine::TimeToPixels(float time) const
{
    return time * static_cast<float>(getWidth()) / static_cast<float>(mMaxTime);
}

// The inverse of TimeToPixels; a component without a width gives 0 instead of dividing by zero.
float TimeSliceLine::PixelsToTime(float pixels) const
{
    return getWidth() > 0 ? pixels * static_cast<float>(mMaxTime) / static_cast<float>(getWidth()) : 0.0f;
}

// The point must exist, as the index is not checked.
int TimeSliceLine::CentreX(int point) const
{
    return mSlicePoints[static_cast<std::size_t>(point)]->GetCentreX();
}

int TimeSliceLine::SlicePointSize() const
{
    // Without a height at load the sizes are those of the reference.
    return mReferenceHeight > 0 ? getHeight() * kSlicePointShare / mReferenceHeight : kSlicePointShare;
}

int TimeSliceLine::DelayAnchorSize() const
{
    return mReferenceHeight > 0 ? getHeight() * kDelayAnchorShare / mReferenceHeight : kDelayAnchorShare;
}

// Points and anchors report to the same owner callbacks with overlapping indices, so the address
// is what tells them apart.
bool TimeSliceLine::IsAnchor(const DraggablePoint* point) const
{
    return std::any_of(mDelayAnchors.begin(), mDelayAnchors.end(),
                       [point](const auto& anchor) { return anchor.get() == point; });
}

// Finds the first point centred at or right of x, which is the index a new slice there would take.
// With centres 0, 100 and 250, x = 100 gives 1, x = 101 gives 2 and x = 300 gives 3, an append.
int TimeSliceLine::SliceIndexAt(int x) const
{
    for (int point = 0; point < GetPointCount(); ++point)
        if (CentreX(point) >= x)
            return point;
    return GetPointCount();
}

// Needs only the predecessor's centre, so it also works for the slice just after the last point,
// which is how RebuildPoints grows the list. With 500 pixels for 10000, a predecessor at 100, a
// delay of 200 and a span of 300 give 125. Delay and span are summed before the rounding, so each
// slice is rounded once.
int TimeSliceLine::SliceX(int slice) const
{
    if (slice <= 0)
        return 0;
    if (slice > GetPointCount())
    {
        CSingleton<CLog>::GetInstance()->LogError(
            Ground::kGuiLog,
            "TimeSliceLine : Non zero point has no predecessor, unable to find x position, index : ", slice);
        return 0;
    }
    const auto& [delay, span] = mSliceTimes[static_cast<std::size_t>(slice)];
    return CentreX(slice - 1) + static_cast<int>(std::round(TimeToPixels(delay + span)));
}

// The slice must equal the current point count, because the point is pushed to the end and the
// anchor is measured from the point before it.
void TimeSliceLine::AppendPoint(int slice, int x)
{
    const TimeSliceColours colours = CSingleton<ALookAndFeel>::GetInstance()->GetTimeSliceColours();
    auto point = std::make_unique<DraggablePoint>(kSlicePointName + std::to_string(slice), this, slice, x, Middle(),
                                                  SlicePointSize());
    point->SetColour(colours.mSlicePoint);
    addAndMakeVisible(*point);
    mSlicePoints.push_back(std::move(point));
    if (slice == 0)
        return;
    const float delay = mSliceTimes[static_cast<std::size_t>(slice)].first;
    const int anchorX = CentreX(slice - 1) + static_cast<int>(std::round(TimeToPixels(delay)));
    auto anchor = std::make_unique<DraggablePoint>(kDelayAnchorName + std::to_string(slice - 1), this, slice - 1,
                                                   anchorX, Middle(), DelayAnchorSize());
    anchor->mShape = DraggablePoint::kSquare;
    anchor->SetColour(colours.mDelayAnchor);
    anchor->SetActive(true);
    addChildComponent(*anchor);
    // A delay of zero puts the anchor on the predecessor's centre, so it is hidden there.
    anchor->setVisible(delay > 0.0f);
    mDelayAnchors.push_back(std::move(anchor));
}

// Destroys and recreates the points and anchors, so references to the old ones are invalid
// afterwards. The run ends at the first missing slice: with 0, 1 and 3 present, two points appear.
void TimeSliceLine::RebuildPoints()
{
    for (auto& point : mSlicePoints)
        removeChildComponent(point.get());
    for (auto& anchor : mDelayAnchors)
        removeChildComponent(anchor.get());
    mSlicePoints.clear();
    mDelayAnchors.clear();
    // Each point takes its slice's index, also where slices coincide.
    for (int slice = 0; slice < kSlices && mSliceExists[static_cast<std::size_t>(slice)]; ++slice)
        AppendPoint(slice, SliceX(slice));
    // The new points have not been told of the selection, so it is applied again; an empty line
    // falls back to slice 0.
    SelectSlice(mSlicePoints.empty() ? 0 : mSelectedSlice, true);
}

// Places everything from start onwards, since each x builds on the point before it. Point 0 keeps
// its x.
void TimeSliceLine::UpdatePositions(int start)
{
    for (int point = std::max(start, 0); point < GetPointCount(); ++point)
        GetSlicePoint(point).SetCentre(point > 0 ? SliceX(point) : CentreX(point), Middle());
    // Runs after the points because it reads their new centres. Anchor start - 1 shows the delay
    // of slice start, hence the lower first index.
    for (int anchor = std::max(start - 1, 0); anchor < static_cast<int>(mDelayAnchors.size()); ++anchor)
    {
        const float delay = mSliceTimes[static_cast<std::size_t>(anchor + 1)].first;
        GetDelayAnchor(anchor).setVisible(delay > 0.0f);
        GetDelayAnchor(anchor).SetCentre(CentreX(anchor) + static_cast<int>(std::round(TimeToPixels(delay))), Middle());
    }
}

void TimeSliceLine::SelectSlice(int slice, bool notify)
{
    if (slice < 0 || slice > kLastSlice)
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "TimeSliceLine : no slice of index ", slice);
        return;
    }
    // The member changes before the writes, so code reached through a notification already sees
    // the new selection.
    const int previous = mSelectedSlice;
    mSelectedSlice = slice;
    // The selected slice may lie past the last point, for example once it has been removed, and
    // then there is no point to unmark.
    if (previous < GetPointCount())
    {
        GetSlicePoint(previous).SetSelected(false);
        GetSlicePoint(previous).SetActive(false);
        GetSlicePoint(previous).repaint();
    }
    if (slice < GetPointCount())
    {
        DraggablePoint& point = GetSlicePoint(slice);
        point.SetSelected(true);
        point.SetActive(true);
        point.SetPointSize(SlicePointSize());
        point.repaint();
    }
    // Each partial remembers its own selection. Partials count from 1, hence the - 1.
    if (HasPartial())
        Write(kPartialSelectionPosition - 1 + mCurrentPartial, static_cast<float>(slice) * kSelectionStep, false);
    if (notify)
    {
        // With 51 steps, slice 10 is written as 10 / 50 = 0.2; a parameter with a single step gets
        // 0 instead of a division by zero. OnParameterChanged answers this parameter with notify
        // false, so the exchange ends there.
        const int last = GetParameterController(IdAt(kSelectedPosition))->GetNbSteps() - 1;
        Write(kSelectedPosition, last <= 0 ? 0.0f : static_cast<float>(slice) / static_cast<float>(last), true);
    }
}

// Copies the frame of the current partial, marks the destination as existing and writes its times.
// A destination equal to the point count is accepted and lengthens the run, but no point is built
// for it here: InsertSliceAt rebuilds them after its loop.
bool TimeSliceLine::CopySlice(int source, int destination)
{
    if (!HasPartial() || source < -1 || source >= GetPointCount() || destination < 0 || destination > GetPointCount() ||
        destination > kLastSlice)
        return false;
    if (source < 0 && mClipboardSize != kFrameSize)
        return false;
    std::array<char, kFrameSize> frame = mClipboard;
    bool hasFrame = source < 0;
    if (source >= 0)
    {
        const DataBlock block = GetParameterController(IdAt(FramePosition(source)))->GetData();
        hasFrame = block.mSize == static_cast<std::uint32_t>(kFrameSize) && block.mData != nullptr;
        if (hasFrame)
            std::memcpy(frame.data(), block.mData, frame.size());
    }
    // A slice whose block is no frame still moves with its times, so that
    // inserts and deletes lose no slice.
    if (hasFrame)
        GetParameterController(IdAt(FramePosition(destination)))
            ->SetData(DataBlock{frame.data(), static_cast<std::uint32_t>(frame.size())}, false);
    Write(kExistsPosition + destination, 1.0f, false);
    // The write above asks for no notification, so the cached bit is set by hand.
    mSliceExists[static_cast<std::size_t>(destination)] = true;
    // A paste keeps the destination's own times.
    const auto& [delay, span] = mSliceTimes[static_cast<std::size_t>(source < 0 ? destination : source)];
    // Held by value, because delay and span refer into mSliceTimes, which OnParameterChanged can
    // overwrite on the notified writes below.
    const float sourceDelay = delay;
    const float sourceSpan = span;
    Write(kDelayPosition + destination, Normalised(sourceDelay), true);
    Write(kSpanPosition + destination, Normalised(sourceSpan), true);
    return true;
}

// Takes only a whole frame; otherwise the clipboard keeps its earlier content. Its size stays 0
// until the first store succeeds, and CopySlice refuses a paste until then.
void TimeSliceLine::StoreSlice()
{
    if (!HasPartial() || !mSliceExists[static_cast<std::size_t>(mSelectedSlice)])
        return;
    const DataBlock block = GetParameterController(IdAt(FramePosition(mSelectedSlice)))->GetData();
    if (block.mSize != static_cast<std::uint32_t>(kFrameSize) || block.mData == nullptr)
        return;
    std::memcpy(mClipboard.data(), block.mData, mClipboard.size());
    mClipboardSize = kFrameSize;
}

// Slice 0 starts the chain and cannot be deleted. The last slice only loses its existence mark;
// for one in the middle, the later slices move down by one.
void TimeSliceLine::DeleteSlice()
{
    const int slice = mSelectedSlice;
    if (!HasPartial() || slice == 0 || slice >= GetPointCount())
        return;
    const int count = GetPointCount();
    if (slice == count - 1)
        Write(kExistsPosition + slice, Normalised(0.0f), true);
    else
    {
        // Gap and delay are read before the loop overwrites the times. If the deleted slice has
        // delay 100 and span 200 and the next one delay 50 and span 250, the gap is 600; the next
        // one then gets delay 100 and span 500 and stays in place, unless MaxSpan cuts the span.
        const float gap = PixelsToTime(static_cast<float>(SliceX(slice + 1) - SliceX(slice - 1)));
        const float delay = mSliceTimes[static_cast<std::size_t>(slice)].first;
        // Ascending, so each slice is copied before it is overwritten: with five slices and slice
        // 2 deleted, 3 goes to 2 and 4 to 3, and slice 4 then loses its existence mark.
        for (int moved = slice; moved <= count - 2; ++moved)
            CopySlice(moved + 1, moved);
        Write(kExistsPosition + count - 1, Normalised(0.0f), true);
        // The slice moving into place keeps its screen position.
        Write(kDelayPosition + slice, Normalised(delay), true);
        Write(kSpanPosition + slice, Normalised(std::min(MaxSpan(), gap - delay)), true);
    }
    SelectSlice(slice - 1, true);
}

// Clears the stored selection of the other partials too, so that a later change of partial also
// lands on slice 0.
void TimeSliceLine::ResetSelectedSlice()
{
    if (!HasPartial())
        return;
    for (int partial = 0; partial < kPartials; ++partial)
        Write(kPartialSelectionPosition + partial, 0.0f, false);
    SelectSlice(0, true);
}

void TimeSliceLine::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    InsertSliceAt(event.x);
}

// A click at or left of point 0, on an empty line or with the last slice already in use changes
// nothing. Otherwise the click either appends a slice or splits the stretch between two points.
void TimeSliceLine::InsertSliceAt(int x)
{
    const int slice = SliceIndexAt(x);
    if (!HasPartial() || slice == 0 || mSliceExists[kLastSlice])
        return;
    const float time = PixelsToTime(static_cast<float>(x - CentreX(slice - 1)));
    const int count = GetPointCount();
    if (slice == count)
    {
        // The existence mark is written last: OnParameterChanged rebuilds the points on it and
        // needs the times in place by then.
        Write(kDelayPosition + slice, 0.0f, true);
        Write(kSpanPosition + slice, Normalised(std::min(time, MaxSpan())), true);
        Write(kExistsPosition + slice, 1.0f, true);
        SelectSlice(slice, true);
        return;
    }
    const float nextSpan = mSliceTimes[static_cast<std::size_t>(slice)].second;
    // The new slice takes over the next one's span, and what is left becomes its delay. With a
    // next span of 300, a click at 500 after the predecessor gives delay 200 and span 300; a click
    // at 200 is too close, so the delay is 0 and the span 200.
    float delay = time - nextSpan;
    float span = nextSpan;
    if (delay < 0.0f)
    {
        delay = 0.0f;
        span = time;
    }
    // Measured before the copies can move points. It becomes the span of the slice pushed back,
    // with no delay, so that slice stays where it was unless MaxSpan cuts it.
    const float rest = PixelsToTime(static_cast<float>(CentreX(slice) - x));
    // Descending, so no slice is overwritten before it is copied: with four slices and an insert
    // at 2, 3 goes to 4 and then 2 to 3. The frame at 2 is left alone, so the new slice starts
    // with the frame of the one it pushed back.
    for (int moved = count; moved >= slice + 1; --moved)
        CopySlice(moved - 1, moved);
    Write(kDelayPosition + slice, Normalised(delay), true);
    Write(kSpanPosition + slice, Normalised(span), true);
    Write(kDelayPosition + slice + 1, Normalised(0.0f), true);
    Write(kSpanPosition + slice + 1, Normalised(std::min(rest, MaxSpan())), true);
    // CopySlice marked the added slice without rebuilding, so the list is still one point short
    // here.
    RebuildPoints();
    SelectSlice(slice, true);
}

// Anchor i carries the delay of slice i + 1, so pressing it selects that slice.
void TimeSliceLine::OnPointPressed(DraggablePoint* point, int index, juce::Point<int>, const juce::MouseEvent&)
{
    SelectSlice(IsAnchor(point) ? index + 1 : index, true);
}

void TimeSliceLine::OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position)
{
    if (IsAnchor(point))
        DragDelayAnchor(index, position.x);
    else
        DragSlicePoint(index, position.x);
}

// Keeps the point between its neighbours; point 0 does not move. The span takes up the change
// first: with a delay of 200, a drag to 600 after the predecessor gives span 400, while a drag to
// 150 leaves no span and shortens the delay to 150.
void TimeSliceLine::DragSlicePoint(int index, int x)
{
    if (index <= 0 || index >= GetPointCount())
        return;
    x = std::max(x, CentreX(index - 1));
    if (index + 1 < GetPointCount())
        x = std::min(x, CentreX(index + 1));
    const float time = PixelsToTime(static_cast<float>(x - CentreX(index - 1)));
    float delay = mSliceTimes[static_cast<std::size_t>(index)].first;
    float span = time - delay;
    if (span >= MaxSpan())
    {
        span = MaxSpan();
        // The capped span no longer reaches the mouse, so x is worked out again from the times.
        x = CentreX(index - 1) + static_cast<int>(std::round(TimeToPixels(delay + span)));
    }
    else if (span < 0.0f)
    {
        delay = time;
        span = 0.0f;
    }
    Write(kDelayPosition + index, Normalised(delay), true);
    Write(kSpanPosition + index, Normalised(span), true);
    // The notified writes can place this point from its stored times; this call leaves it at the
    // dragged pixel.
    GetSlicePoint(index).SetCentre(x, Middle());
}

// Writes the delay alone, so the slice keeps its span and moves along with its anchor. Delays
// share the mapping of the spans, hence MaxSpan as the limit.
void TimeSliceLine::DragDelayAnchor(int index, int x)
{
    if (index < 0 || index + 1 >= GetPointCount())
        return;
    const auto start = static_cast<float>(CentreX(index));
    const float limit = start + TimeToPixels(MaxSpan());
    const float placed = std::min(std::max(static_cast<float>(x), start), limit);
    Write(kDelayPosition + index + 1, Normalised(PixelsToTime(placed - start)), true);
    GetDelayAnchor(index).SetCentre(static_cast<int>(std::round(placed)), Middle());
}

void TimeSliceLine::OnPointMouseEnter(DraggablePoint* point, int index, const juce::MouseEvent&)
{
    if (index != mSelectedSlice)
        point->SetPointSize(static_cast<int>(static_cast<float>(SlicePointSize()) * kHoverGrowth));
}

void TimeSliceLine::OnPointMouseExit(DraggablePoint* point, int, const juce::MouseEvent&)
{
    point->SetPointSize(SlicePointSize());
}

// Fills the cache straight from the parameters. mCurrentPartial must be set before, as it picks
// the playback values to read.
void TimeSliceLine::ReadSlices()
{
    for (int slice = 0; slice < kSlices; ++slice)
    {
        mSliceExists[static_cast<std::size_t>(slice)] = ValueAt(kExistsPosition + slice) == 1.0f;
        mSliceTimes[static_cast<std::size_t>(slice)] = {TimeOf(ValueAt(kDelayPosition + slice)),
                                                        TimeOf(ValueAt(kSpanPosition + slice))};
    }
    mSelectedSlice = std::clamp(GetParameterController(IdAt(kSelectedPosition))->GetStepIndex(), 0, kLastSlice);
    if (HasPartial())
    {
        mPlaybackFrame = SliceOfFraction(ValueAt(kPlaybackFramePosition - 1 + mCurrentPartial));
        mPlaybackFraction = ValueAt(kPlaybackFractionPosition - 1 + mCurrentPartial);
    }
}

void TimeSliceLine::UpdateAfterChildrenLoading()
{
    // The height at this moment becomes the one that later sizes are scaled from.
    mReferenceHeight = getHeight();
    mCurrentPartial = GetParameterController(IdAt(kPartialPosition))->GetStepIndex();
    ReadSlices();
}

void TimeSliceLine::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    UpdatePositions(0);
    // Moving the points does not resize them; recreating them applies the sizes for the new
    // height.
    RebuildPoints();
}

// Finds the position of the changed id and acts by its range. The tests run in ascending order, so
// each upper bound also implies the lower one. An id outside the list and the frame positions
// return without a repaint.
void TimeSliceLine::OnParameterChanged(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    const auto position = static_cast<int>(found - mParamIds.begin());
    if (found == mParamIds.end() || position >= kListSize - 1)
        return;
    const float value = GetParameterController(paramId)->GetValue();
    if (position == kPartialPosition)
    {
        mCurrentPartial = GetParameterController(paramId)->GetStepIndex();
        // Brings back the slice last selected for this partial and passes it on to the
        // selected-slice parameter.
        if (HasPartial())
            SelectSlice(SliceOfFraction(ValueAt(kPartialSelectionPosition - 1 + mCurrentPartial)), true);
        mFrameChanged();
    }
    else if (position == kSelectedPosition)
        SelectSlice(std::clamp(GetParameterController(paramId)->GetStepIndex(), 0, kLastSlice), false);
    else if (position < kDelayPosition)
    {
        mSliceExists[static_cast<std::size_t>(position - kExistsPosition)] = value == 1.0f;
        RebuildPoints();
    }
    else if (position < kSpanPosition)
    {
        mSliceTimes[static_cast<std::size_t>(position - kDelayPosition)].first = TimeOf(value);
        UpdatePositions(position - kDelayPosition);
    }
    else if (position < kFramePosition)
    {
        mSliceTimes[static_cast<std::size_t>(position - kSpanPosition)].second = TimeOf(value);
        UpdatePositions(position - kSpanPosition);
    }
    else if (position < kPlaybackFramePosition)
        return;
    else if (position < kPlaybackFractionPosition)
    {
        // Without a current partial this compares with position 766 and the fraction test below
        // with 778, neither of which gets as far as its test, so no playback value is taken.
        if (position == kPlaybackFramePosition - 1 + mCurrentPartial)
            mPlaybackFrame = SliceOfFraction(value);
    }
    else if (position == kPlaybackFractionPosition - 1 + mCurrentPartial)
        mPlaybackFraction = value;
    repaint();
}

// Places the dot between the playback slice and the next one: with centres 100 and 200 and a
// fraction of 0.25, it is centred on 125. The fraction is not clamped here.
std::optional<juce::Rectangle<float>> TimeSliceLine::PlaybackDot() const
{
    if (mPlaybackFrame + 1 >= GetPointCount())
        return std::nullopt;
    const auto x0 = static_cast<float>(CentreX(mPlaybackFrame));
    const auto x1 = static_cast<float>(CentreX(mPlaybackFrame + 1));
    const float size = mReferenceHeight > 0
                           ? static_cast<float>(getHeight()) * kPlaybackDotShare / static_cast<float>(mReferenceHeight)
                           : kPlaybackDotShare;
    const float fraction = std::isfinite(mPlaybackFraction) ? mPlaybackFraction : 0.0f;
    return juce::Rectangle<float>((x1 - x0) * fraction + x0 - size / 2.0f, static_cast<float>(Middle()) - size / 2.0f,
                                  size, size);
}

void TimeSliceLine::PaintContent(juce::Graphics& g)
{
    const std::optional<juce::Rectangle<float>> dot = PlaybackDot();
    // The pointer refers to a local, so it holds only during this call; null stands for no dot.
    CSingleton<ALookAndFeel>::GetInstance()->DrawTimeSliceLine(g, getWidth(), getHeight(), dot ? &*dot : nullptr);
}
} // namespace Quindel::JuceQuindelLib
