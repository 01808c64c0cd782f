/*
 * Turns mouse edits and parameter changes into one envelope picture: breakpoints, bend handles
 * between them, a grid and a moving play cursor. Parameter changes enter through
 * OnParameterChanged, which moves points, sets bends or starts the timer; mouse edits change the
 * components first and then write the result back to the parameters. Both paths share the point
 * list, the segment list and mLastActive, the index of the last breakpoint in use; points after it
 * are hidden spares. Breakpoints have to be announced in index order, and before the last-active
 * share, because that share is measured against the points created so far.
 */
#include "widgets/envelopes/MultiPointEnvelopEditor.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/curves/BendArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kSegmentColourAttribute = "segment-color";
constexpr const char* kMaxPointsAttribute = "max-points";
constexpr const char* kCursorWidthAttribute = "cursor-width";
constexpr const char* kCursorRateAttribute = "cursor-rate";
constexpr const char* kCursorColourAttribute = "cursor-color";
constexpr const char* kMinXAttribute = "min-x";
constexpr const char* kMinYAttribute = "min-y";
constexpr const char* kMaxXAttribute = "max-x";
constexpr const char* kMaxYAttribute = "max-y";
constexpr const char* kMaxTensionAttribute = "max-tension";

// Half sizes convert between a component's top left corner and its centre: 13 for a point, 11 by
// 17 for a bend handle.
constexpr int kPointHalf = MultiPointEnvelopEditor::kPointSize / 2;
constexpr int kHandleHalfWidth = MultiPointEnvelopEditor::BendableSegment::kWidth / 2;
constexpr int kHandleHalfHeight = MultiPointEnvelopEditor::BendableSegment::kHeight / 2;
// Two 4-byte floats, x then y, both as shares of the editor's size. ReadPoint drops a block of
// another size.
constexpr int kPointDataSize = 8;
constexpr float kDashLength = 6.0f;
constexpr int kDashDivisor = 6;
constexpr int kGridRows = 8;
// Limits the bend in the drawn curve alone; the tension stored in the segment and written to its
// parameter keeps its full value.
constexpr float kDrawnTensionLimit = 40.0f;
constexpr float kLineWidth = 4.0f;
constexpr float kGlowWidth = 32.0f;
constexpr float kMultiPointEnvelopEditorFillTopAlpha = 0.6f;
constexpr float kFillBottomAlpha = 0.05f;
constexpr float kZeroLineThickness = 1.0f;
constexpr float kVerticalJoinThickness = 2.0f;
// In steps of the share in use.
constexpr double kLastActiveTolerance = 1e-3;

// The count is made odd, so the pattern begins and ends with a drawn dash and has at least one
// entry. A length of 100 gives 16, raised to 17 dashes of 6 pixels; a length of 0 gives one.
std::vector<float> Dashes(int length)
{
    int count = length / kDashDivisor;
    if (count % 2 == 0)
        ++count;
    return std::vector<float>(static_cast<std::size_t>(count), kDashLength);
}

// A zero divisor gives 0 instead of infinity or NaN, so an editor without a size, or an empty axis
// range, still yields a number that can be cast to int.
float Divided(float numerator, float denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

std::string Fixed(float value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// The handle's two arrows in its own coordinates.
juce::Path HandleArrows()
{
    juce::Path arrows;
    // The narrow edge of the first shape is at the top and that of the second at the bottom, so
    // the arrows point up and down inside the 22 by 34 handle.
    arrows.addQuadrilateral(10.0f, 11.0f, 11.0f, 11.0f, 14.0f, 14.0f, 7.0f, 14.0f);
    arrows.addQuadrilateral(7.0f, 21.0f, 14.0f, 21.0f, 11.0f, 24.0f, 10.0f, 24.0f);
    return arrows;
}
} // namespace

// The index is the handle's place in the editor's segment list and stays fixed. When points are
// inserted or removed, tensions move between handles, not the handles themselves.
MultiPointEnvelopEditor::BendableSegment::BendableSegment(MultiPointEnvelopEditor& editor, int index)
    : SmartComponent("MultiPointEnvelopEditorSegment" + std::to_string(index)), mEditor(editor), mIndex(index)
{
    setSize(kWidth, kHeight);
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

void MultiPointEnvelopEditor::BendableSegment::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (event.mods.isLeftButtonDown())
        mDragStart = getPosition();
}

void MultiPointEnvelopEditor::BendableSegment::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    // The mouse distance is added to the position saved at the press, not to the current one, so
    // successive drag events do not add up. A handle pressed at top 40 and pulled 15 down asks for
    // centre 40 + 15 + 17 = 72.
    if (event.mods.isLeftButtonDown())
        mEditor.DragSegment(mIndex, mDragStart.y + event.getDistanceFromDragStartY() + kHandleHalfHeight);
}

void MultiPointEnvelopEditor::BendableSegment::mouseDoubleClick(const juce::MouseEvent&)
{
    mEditor.StraightenSegment(mIndex);
}

void MultiPointEnvelopEditor::BendableSegment::PaintContent(juce::Graphics& g)
{
    CSingleton<ALookAndFeel>::GetInstance()->DrawBendHandleArrows(g, HandleArrows(),
                                                                  mEditor.mAttributes.mSegmentColour);
}

MultiPointEnvelopEditor::MultiPointEnvelopEditor(const std::string& name, IParameterControllerGenerator* generator,
                                                 const std::vector<std::int32_t>& paramIds, int pointCount,
                                                 std::int32_t runParamId, std::int32_t lastActiveParamId,
                                                 const MultiPointEnvelopAttributes& attributes)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mRunParamId(runParamId),
      mAttributes(attributes), mLastActiveParamId(lastActiveParamId)
{
    // The count is held between 0 and the number of ids, so the iterator below cannot run past the
    // end.
    const std::size_t points = std::min(static_cast<std::size_t>(std::max(pointCount, 0)), paramIds.size());
    mPointParamIds.assign(paramIds.begin(), paramIds.begin() + static_cast<std::ptrdiff_t>(points));
    // The search ends one short of the last id, which is the run parameter, and stops at the first
    // match. With no match the id stays -1 and WriteLastActive does nothing.
    if (mLastActiveParamId == -1)
        for (std::size_t i = points; i + 1 < paramIds.size() && mLastActiveParamId == -1; ++i)
            if (GetParamName(paramIds[i]) == kLastActiveParamName)
                mLastActiveParamId = paramIds[i];
    // What remains between the points and the run id belongs to the segments. With four points,
    // ids 1 to 9 and 8 as last-active, the segments get 5, 6 and 7.
    if (!paramIds.empty())
        for (std::size_t i = points; i + 1 < paramIds.size(); ++i)
            if (paramIds[i] != mLastActiveParamId)
                mSegmentParamIds.push_back(paramIds[i]);
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    // ArrangePoints pins one point to the left edge and one to the right, so an envelope needs
    // two.
    if (mPointParamIds.size() < 2)
        throw std::logic_error("MultiPointEnvelopEditor needs at least 2 points (max-points)");
    if (mSegmentParamIds.empty())
        throw std::logic_error("MultiPointEnvelopEditor needs at least 1 segment");
    // Handles are created here, one for each segment id, while points are created as their data
    // arrives. addChildComponent leaves a handle hidden until PlaceSegment shows it.
    for (std::size_t i = 0; i < mSegmentParamIds.size(); ++i)
    {
        auto segment = std::make_unique<BendableSegment>(*this, static_cast<int>(i));
        addChildComponent(*segment);
        mSegments.push_back(std::move(segment));
    }
}

MultiPointEnvelopEditor::~MultiPointEnvelopEditor()
{
    // The timer stops first, so that no callback runs while the points and segments are being
    // taken down.
    stopTimer();
    for (auto& segment : mSegments)
        removeChildComponent(segment.get());
    for (auto& point : mPoints)
        removeChildComponent(point.get());
}

std::unique_ptr<MultiPointEnvelopEditor> MultiPointEnvelopEditor::Create(const Ground::XmlNode& node,
                                                                         const std::string& name,
                                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    MultiPointEnvelopAttributes attributes;
    if (reader.Has(kSegmentColourAttribute))
        attributes.mSegmentColour = reader.Colour(kSegmentColourAttribute);
    // The look-and-feel's colour is the default and has to be set before the cursor colour
    // attribute is read, which may replace it.
    attributes.mCursorColour = CSingleton<ALookAndFeel>::GetInstance()->GetEnvelopeCursorColour();
    // Without this attribute the count is 0, and the constructor then throws because it has no
    // breakpoint ids.
    const int maxPoints = reader.TruncatedOr(kMaxPointsAttribute, 0, Ground::kCountRange);
    std::vector<std::int32_t> ids = parameters.mParamIds;
    // Titles name the parameters only when every one has a title.
    std::int32_t lastActiveId = -1;
    if (parameters.mNames.size() == ids.size())
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (parameters.mNames[i] == kLastActiveParamName)
                lastActiveId = ids[i];
    // The run id goes last, where the constructor expects it, and is added after the title loop
    // because that loop compares the number of titles with the ids without it.
    ids.push_back(parameters.mParamId);
    attributes.mCursorWidth = reader.TruncatedOr(kCursorWidthAttribute, attributes.mCursorWidth, Ground::kPixelRange);
    // An absent attribute leaves the default from MultiPointEnvelopAttributes in place.
    auto number = [&reader](const char* attribute, float& value)
    {
        if (reader.Has(attribute))
            value = static_cast<float>(reader.Expression(attribute));
    };
    number(kCursorRateAttribute, attributes.mCursorRate);
    if (reader.Has(kCursorColourAttribute))
        attributes.mCursorColour = reader.Colour(kCursorColourAttribute);
    number(kMinXAttribute, attributes.mMinX);
    number(kMinYAttribute, attributes.mMinY);
    number(kMaxXAttribute, attributes.mMaxX);
    number(kMaxYAttribute, attributes.mMaxY);
    number(kMaxTensionAttribute, attributes.mMaxTension);
    return std::make_unique<MultiPointEnvelopEditor>(name, context.mGenerator, ids, maxPoints, parameters.mParamId,
                                                     lastActiveId, attributes);
}

// The limit is tested before rounding, so 9.5 gives "9500 ms" and exactly 10 gives "10.000 s".
std::string MultiPointEnvelopEditor::FormatTime(float seconds)
{
    if (seconds < 10.0f)
        return Fixed(seconds * 1000.0f, 0) + " ms";
    return Fixed(seconds, 3) + " s";
}

// Line widths follow the height relative to the one seen at loading: 300 over 200 gives 1.5, so a
// 4 pixel line is drawn 6 wide. Before loading has finished the factor is 1.
float MultiPointEnvelopEditor::Scale() const
{
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

void MultiPointEnvelopEditor::UpdateAfterChildrenLoading()
{
    // The later heights are measured against this one, see Scale.
    mReferenceHeight = getHeight();
    const std::string name = getName().toStdString();
    auto findLabels = [this, &name](juce::Component* from)
    {
        auto* root = dynamic_cast<DeclarativeUI::SmartComponent*>(from);
        if (root == nullptr)
            return;
        mXLabel = root->GetChild(name + "_XLabel", true);
        mYLabel = root->GetChild(name + "_YLabel", true);
        mCursorLabel = root->GetChild(name + "_CursorLabel", true);
    };
    juce::Component* parent = getParentComponent();
    findLabels(parent);
    // The X label alone decides whether the grandparent is searched too; that second search then
    // sets all three pointers again. A label that is not found stays null, which SetLabel accepts.
    if (mXLabel == nullptr && parent != nullptr)
        findLabels(parent->getParentComponent());
    mVerticalDashes = Dashes(getHeight());
    mHorizontalDashes = Dashes(getWidth());
}

void MultiPointEnvelopEditor::ResizeChildren()
{
    // Points move before the handles, because PlaceSegment works out a handle's place from the two
    // points beside it.
    for (auto& point : mPoints)
        point->UpdateFromRelative();
    PlaceSegmentsUpTo(mLastActive);
    SmartComponent::ResizeChildren();
}

void MultiPointEnvelopEditor::OnParameterChanged(std::int32_t paramId)
{
    if (paramId == mRunParamId)
    {
        if (GetParameterController(paramId)->GetValue() > 0.0f)
        {
            // 0 puts the cursor at the left edge; -1 below means no cursor, and PaintContent tests
            // for it. The rate is the timer interval in milliseconds.
            mCursorPos = 0.0f;
            startTimer(static_cast<int>(mAttributes.mCursorRate));
        }
        else
        {
            mCursorPos = -1.0f;
            stopTimer();
        }
        return;
    }
    if (paramId == mLastActiveParamId)
    {
        // The share is turned back into an index over the points created so far. With 8 points,
        // index 3 is stored as 3/7; if that times 7 came out as 2.9999999, the added 0.001 would
        // still let it truncate to 3.
        const float share = juce::jlimit(0.0f, 1.0f, GetParameterController(paramId)->GetValue());
        // The share this editor writes, k / (n - 1), may read back a hair below k: a saved
        // envelope would lose its last point on every load.
        mLastActive = mPoints.empty()
                          ? 0
                          : static_cast<int>(static_cast<double>(share) * static_cast<double>(mPoints.size() - 1) +
                                             kLastActiveTolerance);
        ArrangePoints(true);
        PlaceSegmentsUpTo(mLastActive);
        return;
    }
    const auto point = std::find(mPointParamIds.begin(), mPointParamIds.end(), paramId);
    if (point != mPointParamIds.end())
    {
        // The id's place in the list is the breakpoint's index. This moves the one point; sorting
        // and pinning the ends are left to ArrangePoints, which runs when the last-active share
        // changes.
        ReadPoint(static_cast<int>(point - mPointParamIds.begin()), GetParameterController(paramId)->GetData());
        repaint();
        return;
    }
    const auto segment = std::find(mSegmentParamIds.begin(), mSegmentParamIds.end(), paramId);
    if (segment != mSegmentParamIds.end())
        ReadTension(static_cast<int>(segment - mSegmentParamIds.begin()), GetParameterController(paramId)->GetValue());
}

void MultiPointEnvelopEditor::ReadPoint(int index, const DataBlock& data)
{
    if (data.mData == nullptr || data.mSize != kPointDataSize)
        return;
    float x = 0.0f;
    float y = 0.0f;
    // The bytes are copied because a raw data block need not be aligned for floats.
    std::memcpy(&x, data.mData, sizeof x);
    std::memcpy(&y, data.mData + sizeof x, sizeof y);
    const std::string place = getName().toStdString() + " breakpoint " + std::to_string(index);
    // This has to come before the casts below, since converting NaN to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kGuiLog, "MultiPointEnvelopEditor: ignored ", place,
                                                    ": its position is not a number");
        return;
    }
    if (index > GetPointCount())
    {
        // The points must come in order: one beyond the next would leave a gap.
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kGuiLog, "MultiPointEnvelopEditor: ignored ", place,
                                                    " announced before breakpoint ", GetPointCount());
        return;
    }
    // The next index in line creates its point on demand, so the list grows by one and has no
    // gaps.
    if (index == GetPointCount())
        CreatePoint();
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    int centreX = static_cast<int>(width * juce::jlimit(0.0f, 1.0f, x));
    // Stored y grows upwards and pixels grow downwards: at height 200, y 0.75 becomes 200 - 150 =
    // 50. WritePoint does the reverse.
    const int centreY = static_cast<int>(height - height * juce::jlimit(0.0f, 1.0f, y));
    // A later point at pixel 0 is parked one pixel beyond the right edge, as RemovePoint does with
    // a spare. Left at 0 it would tie with the first point when sorted.
    if (index != 0 && centreX == 0)
        centreX = getWidth() + 1;
    mPoints[static_cast<std::size_t>(index)]->SetCentre(centreX, centreY);
}

void MultiPointEnvelopEditor::CreatePoint()
{
    const int index = GetPointCount();
    auto point = std::make_unique<DraggablePoint>("Point " + std::to_string(index), this, index, getWidth(),
                                                  getHeight(), kPointSize);
    point->SetVisibleOnHoverOnly(false);
    addChildComponent(*point);
    mPoints.push_back(std::move(point));
}

// Rescales the parameter's range to that of BendArithmetic: with a max-tension of 10, a value of 5
// gives half of kMaxTension. A zero max-tension would divide by zero, so the full bend is used
// instead. WriteTension is the reverse.
void MultiPointEnvelopEditor::ReadTension(int index, float value)
{
    const float maxTension = mAttributes.mMaxTension;
    const float tension =
        maxTension != 0.0f ? BendArithmetic::kMaxTension * value / maxTension : BendArithmetic::kMaxTension;
    mSegments[static_cast<std::size_t>(index)]->SetTension(tension);
}

// Restores the rules the other methods rely on: points ordered by x, the first at the left edge,
// the last active one at the right edge and the spares hidden. Sorting changes which point belongs
// to which parameter, since parameter ids keep their order, so InsertPoint and RemovePoint write
// the points again afterwards.
void MultiPointEnvelopEditor::ArrangePoints(bool sort)
{
    if (mPoints.empty())
        return;
    mLastActive = juce::jlimit(0, GetPointCount() - 1, mLastActive);
    // Sorted before pinning the ends, so that a point just placed keeps its x.
    if (sort)
        std::sort(mPoints.begin(), mPoints.end(),
                  [](const auto& a, const auto& b) { return a->GetCentreX() < b->GetCentreX(); });
    DraggablePoint& first = *mPoints.front();
    first.SetCentre(0, first.GetCentre().y);
    DraggablePoint& last = *mPoints[static_cast<std::size_t>(mLastActive)];
    last.SetCentre(getWidth(), last.GetCentre().y);
    for (int i = 0; i < GetPointCount(); ++i)
    {
        DraggablePoint& point = *mPoints[static_cast<std::size_t>(i)];
        point.setVisible(i <= mLastActive);
        // After sorting, a point must learn its new place, because its mouse callbacks pass this
        // index back to the editor.
        point.SetIndex(i);
    }
}

void MultiPointEnvelopEditor::PlaceSegment(int index)
{
    if (index < 0 || index >= GetSegmentCount())
        return;
    // A segment needs a point on both sides, so index + 1 must exist before it is read below.
    if (index >= GetPointCount() - 1)
    {
        std::cout << "out of bounds dragging" << std::endl;
        return;
    }
    const DraggablePoint& left = *mPoints[static_cast<std::size_t>(index)];
    const DraggablePoint& right = *mPoints[static_cast<std::size_t>(index + 1)];
    BendableSegment& segment = *mSegments[static_cast<std::size_t>(index)];
    const int top = BendArithmetic::HandleTop(left.getY() + kPointHalf, right.getY() + kPointHalf, segment.GetTension(),
                                              BendableSegment::kHeight);
    // The sum is halved to the middle between both point centres. Points with left edges at 87 and
    // 187 give (87 + 187 + 26) / 2 = 150, and the handle starts at 139.
    segment.setTopLeftPosition((left.getX() + right.getX() + kPointSize) / 2 - kHandleHalfWidth, top);
    segment.setVisible(index < mLastActive);
}

// The count equals the index of the last active point, since n points are joined by n - 1
// segments: last active 4 places segments 0 to 3 and hides the rest.
void MultiPointEnvelopEditor::PlaceSegmentsUpTo(int count)
{
    // Every segment in use shows its handle.
    const int placed = std::min(count, GetSegmentCount());
    for (int i = 0; i < GetSegmentCount(); ++i)
    {
        if (i < placed)
            PlaceSegment(i);
        else
            mSegments[static_cast<std::size_t>(i)]->setVisible(false);
    }
}

// Moving a point changes the segment ending at it and the one starting at it; the first point has
// none on its left.
void MultiPointEnvelopEditor::PlaceSegmentsAround(int point)
{
    if (point > 0)
        PlaceSegment(point - 1);
    if (point < GetSegmentCount())
        PlaceSegment(point);
}

void MultiPointEnvelopEditor::WriteLastActive()
{
    if (mLastActiveParamId == -1)
        return;
    // With five points and last active 3 the share is 0.75. A single point gives 0 and avoids a
    // division by zero.
    const float share =
        GetPointCount() > 1 ? static_cast<float>(mLastActive) / static_cast<float>(GetPointCount() - 1) : 0.0f;
    SetParamValue(mLastActiveParamId, share, false);
}

void MultiPointEnvelopEditor::WritePoint(int index)
{
    if (index < 0 || index >= GetPointCount() || index >= static_cast<int>(mPointParamIds.size()))
        return;
    const juce::Point<int> centre = mPoints[static_cast<std::size_t>(index)]->GetCentre();
    // Centre y 50 at height 200 is stored as 1 - 0.25 = 0.75. The byte buffer below lives only
    // until this method returns.
    const float values[2] = {Divided(static_cast<float>(centre.x), static_cast<float>(getWidth())),
                             1.0f - Divided(static_cast<float>(centre.y), static_cast<float>(getHeight()))};
    char bytes[kPointDataSize];
    std::memcpy(bytes, values, sizeof bytes);
    GetParameterController(mPointParamIds[static_cast<std::size_t>(index)])
        ->SetData({bytes, static_cast<std::uint32_t>(sizeof bytes)}, false);
}

void MultiPointEnvelopEditor::WriteTension(int index)
{
    if (index < 0 || index >= GetSegmentCount())
        return;
    const float tension = mSegments[static_cast<std::size_t>(index)]->GetTension();
    SetParamValue(mSegmentParamIds[static_cast<std::size_t>(index)],
                  mAttributes.mMaxTension * tension / BendArithmetic::kMaxTension, false);
}

void MultiPointEnvelopEditor::WritePointsInUse()
{
    // A point is written together with the segment on its right; the last active point has no
    // segment in use there and is written alone.
    for (int i = 0; i < mLastActive; ++i)
    {
        WritePoint(i);
        WriteTension(i);
    }
    WritePoint(mLastActive);
}

// Covers the last active point and the spares behind it, so that a parked point's new position
// reaches its parameter too.
void MultiPointEnvelopEditor::WritePointsFromLastActive()
{
    for (int i = mLastActive; i < GetPointCount() - 1; ++i)
    {
        WritePoint(i);
        WriteTension(i);
    }
    WritePoint(GetPointCount() - 1);
}

// Needs a spare point, which mouseDown checks. The first spare is moved to the click, and sorting
// then carries it to its place among the points in use.
void MultiPointEnvelopEditor::InsertPoint(juce::Point<int> position)
{
    const int oldLast = mLastActive;
    ++mLastActive;
    mPoints[static_cast<std::size_t>(mLastActive)]->SetCentre(position.x, position.y);
    int first = -1;
    // Finds the first point in use right of the click. Its index is the one the new point will
    // have after sorting.
    for (int i = 0; i <= oldLast && first == -1; ++i)
        if (mPoints[static_cast<std::size_t>(i)]->GetCentreX() > position.x)
            first = i;
    if (first >= 0 && first < GetSegmentCount())
    {
        // The split segment keeps its bend left of the new point, the part right of it starts
        // straight and the later ones move one place right, so that removing the point again
        // gives every segment back its bend.
        for (int s = std::min(oldLast, GetSegmentCount() - 1); s > first; --s)
            mSegments[static_cast<std::size_t>(s)]->SetTension(
                mSegments[static_cast<std::size_t>(s - 1)]->GetTension());
        mSegments[static_cast<std::size_t>(first)]->SetTension(0.0f);
    }
    ArrangePoints(true);
    WriteLastActive();
    PlaceSegmentsUpTo(mLastActive);
    repaint();
    WritePointsInUse();
}

// Reverses the shift made by InsertPoint: with bends a, b, 0, c, removing point 2 copies c one
// place left and leaves a, b, c. The caller must pass a point between the first and the last
// active one.
void MultiPointEnvelopEditor::RemovePoint(int index)
{
    for (int s = index; s <= mLastActive - 2 && s + 1 < GetSegmentCount(); ++s)
        mSegments[static_cast<std::size_t>(s)]->SetTension(mSegments[static_cast<std::size_t>(s + 1)]->GetTension());
    DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
    point.setVisible(false);
    const float range = mAttributes.mMaxY - mAttributes.mMinY;
    // Beyond the right edge the point sorts behind those in use and becomes a spare again. Its y
    // is where ShowPosition reads 0: at height 200 and values -1 to 1 that is 100.
    point.SetCentre(getWidth() + 1,
                    static_cast<int>(Divided(static_cast<float>(getHeight()) * -mAttributes.mMinY, range)));
    // Lowered before ArrangePoints, which uses it to choose the point pinned to the right edge and
    // the ones to hide.
    --mLastActive;
    ArrangePoints(true);
    WriteLastActive();
    PlaceSegmentsUpTo(mLastActive);
    repaint();
    // Removal shifts the points on the right down by one parameter and puts the parked one further
    // back, so points in use and spares are both written.
    WritePointsInUse();
    WritePointsFromLastActive();
}

void MultiPointEnvelopEditor::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // A click does nothing once every created point is in use. With no points the test is 0 < -1,
    // which also fails.
    if (event.mods.isLeftButtonDown() && mLastActive < GetPointCount() - 1)
        InsertPoint(event.getPosition());
}

void MultiPointEnvelopEditor::OnPointPressed(DraggablePoint*, int index, juce::Point<int>,
                                             const juce::MouseEvent& event)
{
    // The first and last active points hold the ends of the curve and cannot be removed.
    if (event.mods.isRightButtonDown() && index > 0 && index < mLastActive)
        RemovePoint(index);
}

void MultiPointEnvelopEditor::OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position)
{
    if (index < 0 || index >= GetPointCount())
        return;
    int x = point->GetCentreX();
    // An inner point stays between its neighbours, so the order holds without sorting and one
    // parameter write is enough: between 100 and 200, a drag to 250 stops at 200. The end points
    // move up and down only.
    if (index > 0 && index < mLastActive)
        x = juce::jlimit(mPoints[static_cast<std::size_t>(index - 1)]->GetCentreX(),
                         mPoints[static_cast<std::size_t>(index + 1)]->GetCentreX(), position.x);
    point->SetCentre(x, position.y);
    ShowPosition(point->GetCentre());
    WritePoint(index);
    PlaceSegmentsAround(index);
    repaint();
}

void MultiPointEnvelopEditor::OnPointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent&)
{
    if (index < 0 || index >= GetPointCount())
        return;
    point->SetCentre(point->GetCentreX(), getHeight() / 2);
    WritePoint(index);
    PlaceSegmentsAround(index);
    repaint();
}

void MultiPointEnvelopEditor::DragSegment(int index, int wantedCentreY)
{
    if (index + 1 >= GetPointCount())
        return;
    const int c0 = CentreY(index);
    const int c1 = CentreY(index + 1);
    // Between two points of equal height there is no range in which the handle's height could
    // express a bend.
    if (c0 == c1)
        return;
    // The handle cannot leave the range between its two points: with centres at 150 and 50, a
    // wanted 30 becomes 50. Its height is then read as a share of that range and turned into the
    // tension.
    const int centreY = juce::jlimit(std::min(c0, c1), std::max(c0, c1), wantedCentreY);
    BendableSegment& segment = *mSegments[static_cast<std::size_t>(index)];
    segment.setTopLeftPosition(segment.getX(), centreY - kHandleHalfHeight);
    const float share =
        BendArithmetic::ShareOfLevel(static_cast<float>(centreY), static_cast<float>(c0), static_cast<float>(c1));
    segment.SetTension(BendArithmetic::TensionOfShare(share));
    WriteTension(index);
    repaint();
}

void MultiPointEnvelopEditor::StraightenSegment(int index)
{
    // The tension is cleared first, because PlaceSegment uses it to find the handle's height.
    mSegments[static_cast<std::size_t>(index)]->SetTension(0.0f);
    PlaceSegment(index);
    WriteTension(index);
    repaint();
}

void MultiPointEnvelopEditor::SetLabel(DeclarativeUI::SmartComponent* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    label->repaint();
}

void MultiPointEnvelopEditor::ShowPosition(juce::Point<int> position)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const MultiPointEnvelopAttributes& a = mAttributes;
    const float time = (a.mMaxX - a.mMinX) * Divided(static_cast<float>(position.x), width) + a.mMinX;
    // The sign turns the downward pixel axis round: at height 200 and values -1 to 1, y 50 gives
    // -(2 * 0.25 - 1) = 0.5.
    const float value = -((a.mMaxY - a.mMinY) * Divided(static_cast<float>(position.y), height) + a.mMinY);
    SetLabel(mXLabel, "Time: " + FormatTime(time));
    SetLabel(mYLabel, "Value: " + Fixed(value, 2));
}

void MultiPointEnvelopEditor::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    ShowPosition(event.getPosition());
}

void MultiPointEnvelopEditor::timerCallback()
{
    const float width = static_cast<float>(getWidth());
    const MultiPointEnvelopAttributes& a = mAttributes;
    // The step is the share of the time axis that passes in one interval: width 400, rate 50 and
    // 40 seconds give 400 * 50 / 40000 = 0.5 pixels per tick.
    mCursorPos += Divided(width * a.mCursorRate, a.mMaxX * 1000.0f);
    SetLabel(mCursorLabel, "Cursor: " + FormatTime((a.mMaxX - a.mMinX) * Divided(mCursorPos, width) + a.mMinX));
    repaint();
}

juce::Path MultiPointEnvelopEditor::BuildCurve(std::vector<juce::Line<float>>& verticals) const
{
    juce::Path path;
    if (mPoints.empty())
        return path;
    const float height = static_cast<float>(getHeight());
    // The path starts outside the left edge at the bottom and rises to the first point's height
    // there, so this side of the outline stays out of view and the area below the curve can be
    // filled.
    path.startNewSubPath(-100.0f, height);
    path.lineTo(-50.0f, static_cast<float>(mPoints.front()->GetCentre().y));
    for (int i = 0; i + 1 <= mLastActive && i + 1 < GetPointCount(); ++i)
    {
        const DraggablePoint& right = *mPoints[static_cast<std::size_t>(i + 1)];
        if (!right.isVisible())
            break;
        const juce::Point<int> a = mPoints[static_cast<std::size_t>(i)]->GetCentre();
        const juce::Point<int> b = right.GetCentre();
        if (a.x < 0 || b.x < 0)
            break;
        // A segment without a handle is drawn straight.
        const float tension = i < GetSegmentCount() ? juce::jlimit(-kDrawnTensionLimit, kDrawnTensionLimit,
                                                                   mSegments[static_cast<std::size_t>(i)]->GetTension())
                                                    : 0.0f;
        // Equal x would make the divisor of u zero, so the join is handed back as a separate line.
        // Otherwise the curve is sampled once per pixel, with u running from 0 at the left point
        // to 1 at the right.
        if (a.x == b.x)
            verticals.emplace_back(a.toFloat(), b.toFloat());
        else if (a.x < b.x)
            for (int x = a.x; x <= b.x; ++x)
            {
                const double u = static_cast<double>(x - a.x) / static_cast<double>(b.x - a.x);
                path.lineTo(static_cast<float>(x + 1),
                            static_cast<float>(BendArithmetic::BentLevel(a.y, b.y, tension, u)));
            }
    }
    return path;
}

void MultiPointEnvelopEditor::PaintContent(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const juce::Colour colour = mAttributes.mSegmentColour;
    look.DrawEnvelopeSegment(g, {0.0f, static_cast<float>(getHeight() / 2), width, static_cast<float>(getHeight() / 2)},
                             kZeroLineThickness, colour);
    const int rowHeight = getHeight() / kGridRows;
    for (int i = 1; i <= kGridRows; ++i)
        if (i != kGridRows / 2)
            look.DrawEnvelopeGridLine(
                g, {0.0f, static_cast<float>(i * rowHeight), width, static_cast<float>(i * rowHeight)},
                mHorizontalDashes);
    const float maxX = mAttributes.mMaxX;
    // More lines than pixels would only darken the grid.
    for (int d = 1; static_cast<float>(d) < maxX && d <= getWidth(); ++d)
    {
        // One line per unit of time: width 400 and a maximum of 40 give a spacing of 10 pixels.
        const float x = width / maxX * static_cast<float>(d);
        look.DrawEnvelopeGridLine(g, {x, 0.0f, x, height}, mVerticalDashes);
    }
    if (mCursorPos > -1.0f)
        look.FillEnvelopeCursor(g,
                                {static_cast<float>(static_cast<int>(mCursorPos)), 0.0f,
                                 static_cast<float>(mAttributes.mCursorWidth), height},
                                mAttributes.mCursorColour);
    if (mPoints.empty())
        return;
    std::vector<juce::Line<float>> verticals;
    juce::Path curve = BuildCurve(verticals);
    for (const juce::Line<float>& line : verticals)
        look.DrawEnvelopeSegment(g, line, kVerticalJoinThickness, colour);
    const float scale = Scale();
    // The glow is drawn while the path is still open. Once the corner at the bottom right has been
    // added for the fill, the glow would also trace that edge.
    look.DrawGlow(g, curve, kLineWidth * scale, kGlowWidth * scale, colour);
    curve.lineTo(width, height);
    look.FillEnvelopeGradient(g, curve, colour, kMultiPointEnvelopEditorFillTopAlpha, kFillBottomAlpha, height);
}
} // namespace Quindel::JuceQuindelLib
