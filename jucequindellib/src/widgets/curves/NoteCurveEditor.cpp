#include "widgets/curves/NoteCurveEditor.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/curves/BendArithmetic.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCurveColourAttribute = "bg-color";
constexpr const char* kGridColourAttribute = "fg-color";
constexpr const char* kNoteCurveEditorPlace = "widgets/NoteCurveEditor";

constexpr int kInitialPointSize = 60;
constexpr float kHandleWidthShare = 0.1f;
constexpr float kHandleHeightRatio = 1.55f;
constexpr float kNoteStep = 0.007874016f;
constexpr int kOctave = 12;
constexpr int kFirstOctave = -2;

constexpr float kLabelFontShare = 0.05f;
constexpr float kLabelXShare = 0.01f;
constexpr float kLabelYShare = 0.87f;
constexpr float kLabelSizeShare = 0.083f;
constexpr int kMarkerReach = 4;
constexpr float kMarkerFade = 0.05f * 0.2f;
constexpr float kGlowLineShare = 0.01f;
constexpr float kNoteGlowShare = 0.07f;
constexpr float kPieceHalfWidth = 0.7f;
constexpr float kPieceNearest = 0.3f;
constexpr float kPieceFarthest = 2.4f;

constexpr float kWedgeWidthShare = 0.36f;
constexpr float kWedgeHeightShare = 0.12f;
constexpr float kWedgeGapShare = 0.18f;

template <typename Callback>
void ForEachPiecePixel(float x, float ya, float yb, Callback callback)
{
    const float k = yb - ya;
    const float angle = std::atan(k) + juce::MathConstants<float>::halfPi;
    const float hx = std::abs(std::cos(angle)) * kPieceHalfWidth;
    const float hy = std::sin(angle) * kPieceHalfWidth;
    const float norm = std::sqrt(k * k + 1.0f);
    const int left = static_cast<int>(std::floor(x - hx));
    const int right = static_cast<int>(std::ceil(x + 1.0f + hx));
    const int top = static_cast<int>(std::floor(std::min(ya, yb) - hy));
    const int bottom = static_cast<int>(std::ceil(std::max(ya, yb) + hy));
    for (int px = left; px <= right; ++px)
        for (int py = top; py <= bottom; ++py)
        {
            const float distance = juce::jlimit(
                kPieceNearest, kPieceFarthest,
                std::abs(ya - k * x + k * static_cast<float>(px) - static_cast<float>(py)) / norm / kPieceHalfWidth);
            const float opacity = (kPieceFarthest - distance) / (kPieceFarthest - kPieceNearest);
            callback(px, py, opacity * opacity);
        }
}

juce::Path HandleWedges(int width, int height)
{
    const float wa = kWedgeWidthShare * static_cast<float>(width);
    const float ha = kWedgeHeightShare * static_cast<float>(height);
    const float gap = kWedgeGapShare * static_cast<float>(height);
    const float left = static_cast<float>(static_cast<int>(static_cast<float>(width) - wa) / 2);
    const float centre = left + static_cast<float>(static_cast<int>(wa) / 2);
    const float right = left + wa - 1.0f;
    const float top = static_cast<float>(static_cast<int>(static_cast<float>(height) - 2.0f * ha - gap) / 2 + 1);
    juce::Path wedges;
    wedges.addQuadrilateral(centre - 1.0f, top, centre, top, right, top + ha - 1.0f, left, top + ha - 1.0f);
    const float base = top + ha + gap;
    const float apex = top + 2.0f * ha + gap - 1.0f;
    wedges.addQuadrilateral(left, base, right, base, centre, apex, centre - 1.0f, apex);
    return wedges;
}
} // namespace

NoteCurveEditor::DraggablePoint::DraggablePoint(NoteCurveEditor& editor, int index)
    : SmartComponent("Note Curve Editor Point " + std::to_string(index)), mEditor(editor), mIndex(index)
{
    setSize(editor.mPointSize, editor.mPointSize);
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

juce::Point<int> NoteCurveEditor::DraggablePoint::GetCentre() const
{
    return {getX() + getWidth() / 2, getY() + getHeight() / 2};
}

void NoteCurveEditor::DraggablePoint::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (event.mods.isRightButtonDown())
        mEditor.RemovePoint(mIndex);
    else if (event.mods.isLeftButtonDown())
        mDragStart = getPosition();
}

void NoteCurveEditor::DraggablePoint::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (event.mods.isLeftButtonDown())
        mEditor.MovePoint(mIndex, mDragStart.x + event.getDistanceFromDragStartX(),
                          mDragStart.y + event.getDistanceFromDragStartY());
}

void NoteCurveEditor::DraggablePoint::PaintContent(juce::Graphics& g)
{
    CSingleton<ALookAndFeel>::GetInstance()->DrawCurvePoint(g, static_cast<float>(getWidth()), mEditor.mCurveColour);
}

NoteCurveEditor::BendableSegment::BendableSegment(NoteCurveEditor& editor, int index, float bend)
    : SmartComponent("Note Curve Editor Segment " + std::to_string(index)), mEditor(editor), mIndex(index), mBend(bend)
{
    setSize(editor.mHandleWidth, editor.mHandleHeight);
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

void NoteCurveEditor::BendableSegment::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (event.mods.isLeftButtonDown())
        mDragStart = getPosition();
}

void NoteCurveEditor::BendableSegment::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (event.mods.isLeftButtonDown())
        mEditor.DragSegment(mIndex, mDragStart.y + event.getDistanceFromDragStartY());
}

void NoteCurveEditor::BendableSegment::PaintContent(juce::Graphics& g)
{
    CSingleton<ALookAndFeel>::GetInstance()->DrawBendHandleArrows(g, HandleWedges(getWidth(), getHeight()),
                                                                  mEditor.mCurveColour);
}

NoteCurveEditor::NoteCurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, juce::Colour curveColour,
                                 juce::Colour gridColour)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mCurveColour(curveColour),
      mGridColour(gridColour)
{
    if (paramIds.size() != static_cast<std::size_t>(kParameterCount))
        throw CException("Note curve editor - Wrong number of parameters", kNoteCurveEditorPlace, __LINE__);
    mMarkerParamIds.assign(paramIds.begin(), paramIds.begin() + kNoteCount);
    mPointsParamId = paramIds[kNoteCount];
    mNoteValuesParamId = paramIds[kNoteCount + 1];
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
}

NoteCurveEditor::~NoteCurveEditor()
{
    stopTimer();
    ClearPoints();
}

std::unique_ptr<NoteCurveEditor> NoteCurveEditor::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    reader.Require(kCurveColourAttribute, kNoteCurveEditorPlace, __LINE__);
    reader.Require(kGridColourAttribute, kNoteCurveEditorPlace, __LINE__);
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<NoteCurveEditor>(name, context.mGenerator, ids, reader.Colour(kCurveColourAttribute),
                                             reader.Colour(kGridColourAttribute));
}

int NoteCurveEditor::NoteX(int note) const
{
    return static_cast<int>(static_cast<float>(note) * kNoteStep * static_cast<float>(getWidth()));
}

std::string NoteCurveEditor::OctaveLabel(int note)
{
    return "C" + std::to_string(note / kOctave + kFirstOctave);
}

void NoteCurveEditor::Renumber()
{
    for (std::size_t i = 0; i < mPoints.size(); ++i)
        mPoints[i]->SetIndex(static_cast<int>(i));
    for (std::size_t i = 0; i < mSegments.size(); ++i)
        mSegments[i]->SetIndex(static_cast<int>(i));
}

int NoteCurveEditor::AddPoint(float rx, float ry, bool withSegment, float bend)
{
    if (GetPointCount() >= NoteCurveRecord::kMaxPoints)
        return -1;
    auto point = std::make_unique<DraggablePoint>(*this, GetPointCount());
    const float half = static_cast<float>(mPointSize) * 0.5f;
    point->setTopLeftPosition(static_cast<int>(static_cast<float>(getWidth()) * rx - half),
                              static_cast<int>(static_cast<float>(getHeight()) * ry - half));
    addAndMakeVisible(*point);
    const int left = point->getX();
    const auto after = std::find_if(mPoints.begin(), mPoints.end(), [left](const auto& p) { return p->getX() > left; });
    const int index = static_cast<int>(after - mPoints.begin());
    mPoints.insert(after, std::move(point));
    Renumber();
    if (withSegment)
        AddSegment(index, bend);
    if (index > 0)
        PlaceHandle(index - 1);
    if (index < GetSegmentCount())
        PlaceHandle(index);
    repaint();
    return index;
}

int NoteCurveEditor::AddSegment(int index, float bend)
{
    if (index < 0 || GetSegmentCount() >= NoteCurveRecord::kMaxSegments)
        return -1;
    auto segment = std::make_unique<BendableSegment>(*this, index, bend);
    addAndMakeVisible(*segment);
    const int position = std::min(index, GetSegmentCount());
    mSegments.insert(mSegments.begin() + position, std::move(segment));
    Renumber();
    return position;
}

void NoteCurveEditor::ClearPoints()
{
    for (auto& point : mPoints)
        removeChildComponent(point.get());
    for (auto& segment : mSegments)
        removeChildComponent(segment.get());
    mPoints.clear();
    mSegments.clear();
}

void NoteCurveEditor::ResetPoints()
{
    ClearPoints();
    AddPoint(0.0f, 0.5f, false, 0.0f);
    AddSegment(0, 0.0f);
    AddPoint(1.0f, 0.5f, false, 0.0f);
}

void NoteCurveEditor::RemovePoint(int index)
{
    if (index <= 0 || index >= GetPointCount() - 1)
        return;
    removeChildComponent(mPoints[static_cast<std::size_t>(index)].get());
    mPoints.erase(mPoints.begin() + index);
    if (index < GetSegmentCount())
    {
        removeChildComponent(mSegments[static_cast<std::size_t>(index)].get());
        mSegments.erase(mSegments.begin() + index);
    }
    Renumber();
    PlaceHandlesAround(index);
    repaint();
    StoreAndCompute();
}

void NoteCurveEditor::PlaceHandlesAround(int point)
{
    if (point > 0)
        PlaceHandle(point - 1);
    PlaceHandle(point);
}

void NoteCurveEditor::MovePoint(int index, int left, int top)
{
    if (index < 0 || index >= GetPointCount())
        return;
    const int half = mPointSize / 2;
    if (index == 0)
        left = -half;
    else if (index == GetPointCount() - 1)
        left = getWidth() - half;
    else
        left = juce::jlimit(mPoints[static_cast<std::size_t>(index - 1)]->getX(),
                            mPoints[static_cast<std::size_t>(index + 1)]->getX(), left);
    top = juce::jlimit(-half, getHeight() - half, top);
    mPoints[static_cast<std::size_t>(index)]->setTopLeftPosition(left, top);
    PlaceHandlesAround(index);
    repaint();
    StoreAndCompute();
}

void NoteCurveEditor::PlaceHandle(int index)
{
    if (index < 0 || index >= GetSegmentCount() || index + 1 >= GetPointCount())
        return;
    const juce::Point<int> c0 = Centre(index);
    const juce::Point<int> c1 = Centre(index + 1);
    BendableSegment& segment = *mSegments[static_cast<std::size_t>(index)];
    const int left = (c0.x + c1.x) / 2 - mHandleWidth / 2;
    const int top = BendArithmetic::HandleTop(c0.y, c1.y, segment.GetBend(), mHandleHeight);
    segment.setTopLeftPosition(left, top);
}

bool NoteCurveEditor::BendableLevels(int index, int& y0, int& y1) const
{
    if (index < 0 || index >= GetSegmentCount() || index + 1 >= GetPointCount())
        return false;
    y0 = Centre(index).y;
    y1 = Centre(index + 1).y;
    return y0 != y1;
}

void NoteCurveEditor::DragSegment(int index, int top)
{
    int y0 = 0;
    int y1 = 0;
    if (!BendableLevels(index, y0, y1))
        return;
    const int centre = juce::jlimit(std::min(y0, y1), std::max(y0, y1), top + mHandleHeight / 2);
    BendableSegment& segment = *mSegments[static_cast<std::size_t>(index)];
    segment.setTopLeftPosition(segment.getX(), centre - mHandleHeight / 2);
    SetBendFromHandle(index, true);
}

void NoteCurveEditor::SetBendFromHandle(int index, bool store)
{
    int y0 = 0;
    int y1 = 0;
    if (!BendableLevels(index, y0, y1))
        return;
    BendableSegment& segment = *mSegments[static_cast<std::size_t>(index)];
    const float centre = static_cast<float>(segment.getY() + mHandleHeight / 2);
    segment.SetBend(BendArithmetic::TensionOfShare(
        BendArithmetic::ShareOfLevel(centre, static_cast<float>(y0), static_cast<float>(y1))));
    repaint();
    if (store)
        StoreAndCompute();
}

float NoteCurveEditor::SegmentBend(int index) const
{
    return index < GetSegmentCount() ? mSegments[static_cast<std::size_t>(index)]->GetBend() : 0.0f;
}

NoteCurveRecord NoteCurveEditor::MakeRecord() const
{
    NoteCurveRecord record;
    const int count = std::min(GetPointCount(), NoteCurveRecord::kMaxPoints);
    record.mCount = count;
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    for (int i = 0; i < count; ++i)
    {
        const juce::Point<int> centre = Centre(i);
        record.mX[static_cast<std::size_t>(i)] = width > 0.0f ? static_cast<float>(centre.x) / width : 0.0f;
        record.mY[static_cast<std::size_t>(i)] = height > 0.0f ? static_cast<float>(centre.y) / height : 0.0f;
        if (i < GetSegmentCount() && i < NoteCurveRecord::kMaxSegments)
            record.mBend[static_cast<std::size_t>(i)] = SegmentBend(i);
    }
    return record;
}

void NoteCurveEditor::StorePoints()
{
    const std::string bytes = MakeRecord().ToBytes();
    GetParameterController(mPointsParamId)->SetData({bytes.data(), static_cast<std::uint32_t>(bytes.size())}, false);
}

bool NoteCurveEditor::LoadPoints(const DataBlock& block)
{
    ClearPoints();
    std::string reason;
    const std::optional<NoteCurveRecord> record = NoteCurveRecord::FromBytes(block, reason);
    if (!record)
    {
        CLog& log = *CSingleton<CLog>::GetInstance();
        log.Log(Ground::kPresetLog, CLog::kError, "Note curve editor : corrupted preset data");
        log.Log(Ground::kPresetLog, CLog::kError, "Note curve editor ", getName().toStdString(), ": ", reason);
        ResetPoints();
        return false;
    }
    for (int i = 0; i < record->mCount; ++i)
    {
        const std::size_t entry = static_cast<std::size_t>(i);
        AddPoint(juce::jlimit(0.0f, 1.0f, record->mX[entry]), juce::jlimit(0.0f, 1.0f, record->mY[entry]), false, 0.0f);
        if (i < record->mCount - 1)
            AddSegment(i, record->mBend[entry]);
    }
    for (int i = 0; i < GetSegmentCount(); ++i)
        PlaceHandle(i);
    return true;
}

void NoteCurveEditor::ComputeNoteValues()
{
    if (GetPointCount() < 2)
        return;
    const float height = static_cast<float>(getHeight());
    std::array<float, kNoteCount> values{};
    for (int note = 0; note < kNoteCount; ++note)
    {
        const int x = NoteX(note);
        int left = -1;
        for (int i = 0; i < GetPointCount() && Centre(i).x <= x; ++i)
            left = i;
        double y = 0.0;
        if (left == -1)
            y = Centre(0).y;
        else if (left == GetPointCount() - 1)
            y = Centre(left).y;
        else
        {
            const juce::Point<int> a = Centre(left);
            const juce::Point<int> b = Centre(left + 1);
            y = BendArithmetic::BentLevel(a.y, b.y, SegmentBend(left),
                                          static_cast<double>(x - a.x) / static_cast<double>(b.x - a.x));
        }
        values[static_cast<std::size_t>(note)] = height > 0.0f ? 1.0f - static_cast<float>(y) / height : 0.0f;
    }
    const std::string bytes = LittleEndianFloats(values.data(), values.size());
    GetParameterController(mNoteValuesParamId)
        ->SetData({bytes.data(), static_cast<std::uint32_t>(bytes.size())}, false);
}

void NoteCurveEditor::StoreAndCompute()
{
    StorePoints();
    ComputeNoteValues();
}

void NoteCurveEditor::UpdateAfterChildrenLoading()
{
    mReferenceHeight = getHeight();
    mReferencePointSize = mPointSize = kInitialPointSize;
    ResizeChildren();
    ResetPoints();
}

void NoteCurveEditor::ResizeChildren()
{
    const int height = getHeight();
    mHandleWidth = static_cast<int>(static_cast<float>(height) * kHandleWidthShare);
    mHandleHeight = static_cast<int>(static_cast<float>(mHandleWidth) * kHandleHeightRatio);
    if (!mPoints.empty())
    {
        const float scale =
            mReferenceHeight > 0 ? static_cast<float>(height) / static_cast<float>(mReferenceHeight) : 1.0f;
        mPointSize = static_cast<int>(static_cast<float>(mReferencePointSize) * scale);
        if (mPointSize % 2 != 0)
            ++mPointSize;
        const int half = mPointSize / 2;
        for (int i = 0; i < GetPointCount(); ++i)
        {
            DraggablePoint& point = *mPoints[static_cast<std::size_t>(i)];
            const int left = i == 0                     ? -half
                             : i == GetPointCount() - 1 ? getWidth() - half
                                                        : static_cast<int>(static_cast<float>(point.getX()) * scale);
            const int top =
                juce::jlimit(-half, height - half, static_cast<int>(static_cast<float>(point.getY()) * scale));
            point.setBounds(left, top, mPointSize, mPointSize);
        }
    }
    for (int i = 0; i < GetSegmentCount(); ++i)
    {
        mSegments[static_cast<std::size_t>(i)]->setSize(mHandleWidth, mHandleHeight);
        PlaceHandle(i);
    }
    mReferenceHeight = height;
    mReferencePointSize = mPointSize;
    repaint();
}

void NoteCurveEditor::OnParameterChanged(std::int32_t paramId)
{
    if (paramId == mPointsParamId)
    {
        LoadPoints(GetParameterController(paramId)->GetData());
        repaint();
        return;
    }
    const auto marker = std::find(mMarkerParamIds.begin(), mMarkerParamIds.end(), paramId);
    if (marker == mMarkerParamIds.end())
        return;
    const float value = juce::jlimit(0.0f, 1.0f, GetParameterController(paramId)->GetValue());
    if (value == 0.0f)
        return;
    const std::size_t note = static_cast<std::size_t>(marker - mMarkerParamIds.begin());
    // Only a full value shows: the value is truncated before it scales the height.
    mMarkerHeights[note] = static_cast<int>(std::trunc(value)) * getHeight();
    mFadeCounters[note] = kFadeSteps;
    startTimer(kFadeInterval);
    repaint();
}

void NoteCurveEditor::timerCallback()
{
    bool running = false;
    for (int& counter : mFadeCounters)
    {
        if (counter >= 1 && counter <= kFadeSteps)
            --counter;
        running = running || counter > 0;
    }
    if (!running)
        stopTimer();
    repaint();
}

void NoteCurveEditor::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (!event.mods.isLeftButtonDown() || getWidth() <= 0 || getHeight() <= 0)
        return;
    if (AddPoint(event.position.x / static_cast<float>(getWidth()), event.position.y / static_cast<float>(getHeight()),
                 true, 0.0f) != -1)
        StoreAndCompute();
}

NoteCurveEditor::CurveDrawing NoteCurveEditor::BuildCurve() const
{
    CurveDrawing drawing;
    if (GetPointCount() < 2)
        return drawing;
    drawing.mGlow.startNewSubPath(Centre(0).toFloat());
    for (int i = 0; i + 1 < GetPointCount(); ++i)
    {
        const juce::Point<int> a = Centre(i);
        const juce::Point<int> b = Centre(i + 1);
        if (a.x == b.x)
        {
            drawing.mVerticals.emplace_back(a.toFloat(), b.toFloat());
            continue;
        }
        const double bend = juce::jlimit(-NoteCurveRecord::kMaxBend, NoteCurveRecord::kMaxBend, SegmentBend(i));
        float previous = static_cast<float>(a.y);
        for (int x = a.x; x <= b.x; ++x)
        {
            const double u = static_cast<double>(x - a.x) / static_cast<double>(b.x - a.x);
            const float y = static_cast<float>(BendArithmetic::BentLevel(a.y, b.y, bend, u));
            drawing.mSteps.push_back({static_cast<float>(x), previous, y});
            drawing.mGlow.lineTo(static_cast<float>(x + 1), y);
            previous = y;
        }
    }
    return drawing;
}

void NoteCurveEditor::PaintGrid(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const juce::Font font = GetFont().withHeight(height * kLabelFontShare);
    const int box = static_cast<int>(height * kLabelSizeShare);
    for (int note = 0; note < kNoteCount; note += kOctave)
    {
        const int x = NoteX(note);
        if (note != 0)
            look.DrawCurveGridDots(g, x, getHeight(), mGridColour);
        look.DrawCurveLabel(g, OctaveLabel(note), font, GetTextColour(),
                            {static_cast<int>(width * kLabelXShare + static_cast<float>(x)),
                             static_cast<int>(height * kLabelYShare), box, box});
    }
}

void NoteCurveEditor::PaintMarkers(juce::Graphics& g) const
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float height = static_cast<float>(getHeight());
    for (int note = 0; note < kNoteCount; ++note)
    {
        const int counter = mFadeCounters[static_cast<std::size_t>(note)];
        if (counter <= 0)
            continue;
        const int x = NoteX(note);
        const float top = height - static_cast<float>(mMarkerHeights[static_cast<std::size_t>(note)]) + 0.5f;
        for (int column = x - kMarkerReach; column <= x + kMarkerReach; ++column)
        {
            const int k = std::abs(column - x);
            const float alpha = static_cast<float>(kMarkerReach + 1 - k) * static_cast<float>(counter) * kMarkerFade;
            look.DrawCurveMarkerColumn(g, column, top, height, mCurveColour.withAlpha(alpha * alpha));
        }
    }
}

void NoteCurveEditor::PaintCurve(juce::Graphics& g) const
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const CurveDrawing drawing = BuildCurve();
    for (const juce::Line<float>& line : drawing.mVerticals)
        look.DrawEnvelopeSegment(g, line, 2.0f, mCurveColour);
    for (const std::array<float, 3>& step : drawing.mSteps)
        ForEachPiecePixel(step[0], step[1], step[2],
                          [&](int px, int py, float opacity)
                          { look.FillCurvePixel(g, px, py, mCurveColour.withMultipliedAlpha(opacity)); });
    const float height = static_cast<float>(getHeight());
    look.DrawGlow(g, drawing.mGlow, height * kGlowLineShare, height * kNoteGlowShare, mCurveColour);
}

void NoteCurveEditor::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float middle = static_cast<float>(getHeight()) / 2.0f;
    look.DrawEnvelopeSegment(g, {0.0f, middle, static_cast<float>(getWidth()), middle}, 1.0f, mCurveColour);
    PaintGrid(g);
    PaintMarkers(g);
    if (GetPointCount() >= 2)
        PaintCurve(g);
}
} // namespace Quindel::JuceQuindelLib
