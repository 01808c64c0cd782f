/*
 * Lets the user draw a sampled curve with the mouse, with preview, undo and redo. Positions become
 * values in -1..1; a drag stores its ordered range in mRange, ApplyTool changes the curve itself
 * or fills mEditBuffer, and UpdateCurvePaths turns both into pixel paths for PaintContent.
 * Free-hand and erase strokes write to the parameter at once, whereas the shape tools stay in the
 * buffer until mouseUp merges it. Snapshots of the whole curve form the undo history, and
 * mFreeDrawing and mUndoRedoPending keep refreshes from recording unwanted steps.
 */
#include "widgets/curves/CurveEditor.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/CurveColourIds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCurveEditorColourAttribute = "color";
constexpr const char* kGlowSizeAttribute = "glow-size";
constexpr const char* kAlphaValueAttribute = "alpha-value";

constexpr float kTwoPi = 6.2831855f;
constexpr std::uint32_t kNoiseMultiplier = 196314165u;
constexpr std::uint32_t kNoiseIncrement = 907633515u;
// Scales a signed 32-bit number, at most about 2147483648 in size, to roughly -0.215..0.215.
constexpr float kNoiseScale = 1e-10f;

constexpr float kEditorLineShare = 3.0f;
constexpr float kEditorGlowShare = 50.0f;
constexpr float kFillAlpha = 0.3f;
constexpr float kTrailWidth = 6.0f;
constexpr float kCurveEditorTrailFade = 0.8f;
constexpr float kDisabledAlpha = 0.05f;
} // namespace

CurveEditor::CurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles,
                         juce::Colour colour, float glowSize, float alphaValue)
    : CurveSmallView(name, generator, paramIds, titles, colour),
      mPreviewColour(CSingleton<ALookAndFeel>::GetInstance()->findColour(kCurvePreviewColourId)), mGlowSize(glowSize),
      mAlphaValue(alphaValue)
{
    // The number is stored unchecked; ApplyTool does nothing for a value that matches none of its
    // cases.
    RegisterSlot("SetActive", DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this](int tool) { mTool = tool; }));
    RegisterSlot("Undo", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { Undo(); }));
    RegisterSlot("Redo", DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { Redo(); }));
}

std::unique_ptr<CurveEditor> CurveEditor::Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const juce::Colour colour =
        reader.Has(kCurveEditorColourAttribute) ? reader.Colour(kCurveEditorColourAttribute) : juce::Colours::white;
    // An absent number counts as 1, which leaves the glow and fill strengths in PaintContent
    // unscaled.
    auto number = [&reader](const char* attribute)
    { return reader.Has(attribute) ? static_cast<float>(reader.Expression(attribute)) : 1.0f; };
    // The base class takes a list, so a single parameter id is wrapped into one.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<CurveEditor>(name, context.mGenerator, ids, parameters.mNames, colour,
                                         number(kGlowSizeAttribute), number(kAlphaValueAttribute));
}

juce::Point<float> CurveEditor::PixelToValue(juce::Point<int> pixel) const
{
    // At least 1, so that a component without a size does not divide by zero. At width 200 pixel
    // 150 becomes 0.5; positions dragged outside are limited to the edge values.
    const float width = static_cast<float>(juce::jmax(1, getWidth()));
    const float height = static_cast<float>(juce::jmax(1, getHeight()));
    return {juce::jlimit(-1.0f, 1.0f, static_cast<float>(2 * pixel.x) / width - 1.0f),
            juce::jlimit(-1.0f, 1.0f, 1.0f - static_cast<float>(2 * pixel.y) / height)};
}

int CurveEditor::IndexOf(float x) const
{
    // Maps -1..1 onto 0..2 * mHalfRange: with mHalfRange 50, x = -1, 0 and 1 give 0, 50 and 100.
    // The result is not limited to the curve, so callers must do that.
    return static_cast<int>(std::round((x + 1.0f) * mHalfRange));
}

void CurveEditor::LinearFill(std::vector<float>& values, juce::Point<float> a, juce::Point<float> b) const
{
    // Points at the same x have no width to fill, and the slope would divide by zero.
    if (a.x == b.x)
        return;
    if (b.x < a.x)
        std::swap(a, b);
    const int from = std::max(0, IndexOf(a.x));
    const int to = std::min(static_cast<int>(values.size()) - 1, IndexOf(b.x));
    // The rise per sample. With mHalfRange 50, going from (-1, 0) to (0, 1) covers 50 steps of
    // 0.02.
    const float slope = (b.y - a.y) / (mHalfRange * (b.x + 1.0f) - mHalfRange * (a.x + 1.0f));
    float value = a.y;
    // Starts at the unclipped index and skips writing before the first valid one, so the value has
    // already advanced correctly when it enters the vector.
    for (int i = IndexOf(a.x); i <= to; ++i)
    {
        if (i >= from)
            values[static_cast<std::size_t>(i)] = value;
        value += slope;
    }
}

void CurveEditor::WriteCurve(const std::vector<float>& curve, bool notify)
{
    // Only the curve's own parameter: the view's other roles keep their data.
    GetParameterController(mCurveParamId)
        ->SetData({reinterpret_cast<const char*>(curve.data()), static_cast<std::uint32_t>(4 * curve.size())}, notify);
}

void CurveEditor::UpdateAfterChildrenLoading()
{
    CurveSmallView::UpdateAfterChildrenLoading();
    // From here on ResizeChildren may read the parameters and build paths.
    mLoaded = true;
}

void CurveEditor::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    if (!mLoaded)
        return;
    if (mQuantizationParamId != -1)
        UpdateQuantization();
    if (mRemanenceParamId != -1)
        UpdateRemanence();
    // The paths hold pixel coordinates, so a new size makes them stale.
    UpdateCurvePaths();
}

void CurveEditor::OnParameterChanged(std::int32_t)
{
    if (mQuantizationParamId != -1)
        UpdateQuantization();
    if (mCurveParamId != -1)
        UpdateCurvePaths();
    if (mRemanenceParamId != -1)
        UpdateRemanence();
    // During a free-hand stroke the curve changes with each drag event; mouseUp records it as one
    // step. A change caused by Undo or Redo must not be recorded either, as PushUndo would reset
    // the redo stack.
    if (!mFreeDrawing && !mUndoRedoPending)
        PushUndo();
    // The flag covers one refresh only; later changes are recorded again.
    mUndoRedoPending = false;
    repaint();
}

// Draws the samples in three stretches: the curve up to the range, the edit buffer inside it, and
// the curve after it. The curve path leaves the range open for the preview path, while the fill
// path runs through all stretches and starts and ends on the middle line.
void CurveEditor::UpdateCurvePaths()
{
    mCurvePath.clear();
    mFillPath.clear();
    mPreviewPath.clear();
    const std::vector<float> curve = ReadCurve();
    if (curve.empty())
        return;
    const int count = mSampleCount;
    // The buffer must have a value for each sample before the preview loop indexes it.
    mEditBuffer.resize(static_cast<std::size_t>(count));
    // Pixels per sample: 200 pixels for 100 samples put sample 50 at x = 100.
    const float k = static_cast<float>(getWidth()) / static_cast<float>(count);
    const float middle = static_cast<float>(getHeight() / 2);
    auto y = [this](const std::vector<float>& values, int i)
    { return static_cast<float>(ValueToY(values[static_cast<std::size_t>(QuantizedIndex(i))])); };
    const int from = RangeFrom();
    const int to = RangeTo();
    float last = static_cast<float>(ValueToY(curve[0]));
    mCurvePath.startNewSubPath(0.0f, last);
    mFillPath.startNewSubPath(0.0f, middle);
    for (int i = 0; i <= std::min(from, count - 1); ++i)
    {
        last = y(curve, i);
        mCurvePath.lineTo(static_cast<float>(i) * k, last);
        mFillPath.lineTo(static_cast<float>(i) * k, last);
    }
    mPreviewPath.startNewSubPath(static_cast<float>(from) * k, last);
    if (mPreviewActive || mTool == kAfterExponential)
        for (int i = from + 1; i <= to && i < count; ++i)
        {
            if (i < 0)
                continue;
            last = y(mEditBuffer, i);
            mPreviewPath.lineTo(static_cast<float>(i) * k, last);
            mFillPath.lineTo(static_cast<float>(i) * k, last);
        }
    // Starts at the height where the previous stretch ended, so the curve joins the preview
    // without a jump.
    mCurvePath.startNewSubPath(static_cast<float>(to) * k, last);
    for (int i = std::max(to + 1, 0); i < count; ++i)
    {
        last = y(curve, i);
        mCurvePath.lineTo(static_cast<float>(i) * k, last);
        mFillPath.lineTo(static_cast<float>(i) * k, last);
    }
    mFillPath.lineTo(static_cast<float>(getWidth()), middle);
}

void CurveEditor::mouseDown(const juce::MouseEvent& event)
{
    mStartPoint = mLastPoint = PixelToValue(event.getPosition());
    // After a finished exponential stroke the tool rests in a state that ApplyTool ignores; a new
    // press makes it draw again.
    if (mTool == kAfterExponential)
        mTool = kExponential;
}

void CurveEditor::ApplyTool(juce::Point<float> point)
{
    // The range may reach beyond the samples, and the loops below index the buffer without further
    // checks.
    const int from = juce::jlimit(0, mSampleCount - 1, RangeFrom());
    const int to = juce::jlimit(0, mSampleCount - 1, RangeTo());
    std::vector<float>& buffer = mEditBuffer;
    buffer.resize(static_cast<std::size_t>(mSampleCount));
    switch (mTool)
    {
    case kFreeHand:
    case kErase:
    {
        // These tools change the curve directly, so an empty range keeps UpdateCurvePaths and
        // mouseUp from using the edit buffer.
        mRange.fill(0.0f);
        std::vector<float> curve = ReadCurve();
        const float level = mTool == kErase ? 0.0f : 1.0f;
        // Joins the previous mouse position to this one, so that fast movements leave no untouched
        // samples between events. Erasing multiplies both heights by 0 and so draws a line at 0.
        LinearFill(curve, {mLastPoint.x, mLastPoint.y * level}, {point.x, point.y * level});
        mLastPoint = point;
        WriteCurve(curve, false);
        // Stays set until mouseUp, which keeps OnParameterChanged from recording each part of the
        // stroke.
        mFreeDrawing = mFreeDrawing || mTool == kFreeHand;
        break;
    }
    case kLine:
        mPreviewActive = true;
        LinearFill(buffer, {mRange[0], mRange[2]}, {mRange[1], mRange[3]});
        break;
    case kExponential:
        mPreviewActive = true;
        if (to == from)
            // No width to bend over: the stroke is a straight line.
            LinearFill(buffer, {mRange[0], mRange[2]}, {mRange[1], mRange[3]});
        else
            for (int i = from; i <= to; ++i)
                buffer[static_cast<std::size_t>(i)] =
                    (1.0f - std::exp(-static_cast<float>(i - from) / static_cast<float>(to - from) * mCurvature)) /
                    (1.0f - std::exp(-mCurvature)) * point.y;
        break;
    case kSine:
    {
        mPreviewActive = true;
        float phase = 0.0f;
        // One full period across the range: from 0 to 100 the peak point.y falls on sample 25. A
        // range of one sample gets step 0, which avoids a division by zero.
        const float step = to > from ? kTwoPi / static_cast<float>(to - from) : 0.0f;
        for (int i = from; i <= to; ++i)
        {
            buffer[static_cast<std::size_t>(i)] = std::sin(phase) * point.y;
            phase += step;
        }
        break;
    }
    case kNoise:
    {
        mPreviewActive = true;
        // The noise is added to the stored curve, not to the buffer, so it does not pile up over
        // the events of one drag.
        const std::vector<float> curve = ReadCurve();
        for (int i = from; i <= to; ++i)
        {
            std::int32_t seed = 0;
            // Reads the generator's bits as a signed number, which makes the noise swing to both
            // sides of the curve.
            std::memcpy(&seed, &mNoiseSeed, sizeof seed);
            buffer[static_cast<std::size_t>(i)] =
                static_cast<float>(seed) * kNoiseScale * point.y + curve[static_cast<std::size_t>(i)];
            // The generator relies on unsigned arithmetic wrapping at 32 bits. Its state carries
            // over, so each drag event shows fresh noise.
            mNoiseSeed = mNoiseSeed * kNoiseMultiplier + kNoiseIncrement;
        }
        break;
    }
    case kSquare:
    {
        mPreviewActive = true;
        // The left half gets -point.y and the rest point.y: for samples 0 to 100 the change comes
        // at 50.
        const float middle = static_cast<float>(from) + static_cast<float>(to - from) * 0.5f;
        for (int i = from; i <= to; ++i)
            buffer[static_cast<std::size_t>(i)] = static_cast<float>(i) < middle ? -point.y : point.y;
        break;
    }
    default: break;
    }
}

void CurveEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsCurveDataValid() || !IsMouseEditing())
        return;
    const juce::Point<float> point = PixelToValue(event.getPosition());
    // Holds left x, right x, then the heights at those ends. Dragging leftwards swaps both pairs,
    // so each height stays with its own x. ApplyTool reads the range and must come after this.
    mRange = {mStartPoint.x, point.x, mStartPoint.y, point.y};
    if (mStartPoint.x > point.x)
        mRange = {point.x, mStartPoint.x, point.y, mStartPoint.y};
    ApplyTool(point);
    // Rebuilds the paths directly, since the tools write without notification.
    OnParameterChanged(0);
    repaint();
}

void CurveEditor::mouseUp(const juce::MouseEvent& event)
{
    if (!IsCurveDataValid() || !IsMouseEditing())
        return;
    const juce::Point<float> point = PixelToValue(event.getPosition());
    mLastRange = {mRange[0], mRange[1], point.x, point.y};
    std::vector<float> curve = ReadCurve();
    const int to = std::min(RangeTo(), mSampleCount - 1);
    // Takes over the same samples that the preview drew, leaving out the range's first one. When
    // both ends are equal, as after a free-hand stroke, nothing is copied.
    for (int i = std::max(RangeFrom() + 1, 0); i <= to && i < static_cast<int>(mEditBuffer.size()); ++i)
        curve[static_cast<std::size_t>(i)] = mEditBuffer[static_cast<std::size_t>(i)];
    if (mTool == kExponential)
        mTool = kAfterExponential;
    // The range is emptied only after the merge, which still needs it.
    mRange[0] = mRange[1] = 0.0f;
    mStartPoint = {};
    mPreviewActive = false;
    WriteCurve(curve, false);
    // Reads the curve back from the parameter, so it must follow WriteCurve.
    PushUndo();
    mFreeDrawing = false;
}

void CurveEditor::PushUndo()
{
    std::vector<float> snapshot = ReadCurve();
    // An unchanged curve adds no step and leaves the redo stack alone, so refreshes during a shape
    // preview do not fill the history.
    if (snapshot.empty() || (!mUndoStack.empty() && mUndoStack.back() == snapshot))
        return;
    // The top of the undo stack is the current curve. After recording A and then B the undo stack
    // holds A, B and the redo stack holds B.
    mUndoStack.push_back(snapshot);
    mRedoStack.clear();
    mRedoStack.push_back(std::move(snapshot));
}

void CurveEditor::Undo()
{
    // The last remaining entry is the current curve itself, with nothing older to return to.
    if (mUndoStack.size() <= 1)
        return;
    // Must be set before WriteCurve, whose notification can lead to OnParameterChanged.
    mUndoRedoPending = true;
    std::vector<float> popped = std::move(mUndoStack.back());
    mUndoStack.pop_back();
    const std::vector<float> restored = mUndoStack.back();
    // With A, B recorded, B moves to the redo stack and A is written; Redo then takes B back onto
    // the undo stack.
    mRedoStack.push_back(std::move(popped));
    WriteCurve(restored, true);
}

void CurveEditor::Redo()
{
    if (mRedoStack.empty())
        return;
    mUndoRedoPending = true;
    std::vector<float> snapshot = std::move(mRedoStack.back());
    mRedoStack.pop_back();
    mUndoStack.push_back(snapshot);
    WriteCurve(snapshot, true);
}

void CurveEditor::PaintContent(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const float scale = ReferenceScale();
    const float height = static_cast<float>(getHeight());
    if (!isEnabled())
    {
        // A disabled editor shows a faint curve and fill only, with no glow, preview or remanence.
        look.StrokeCurve(g, mCurvePath, kTrailWidth * scale, mColour.withAlpha(kDisabledAlpha));
        look.FillEnvelopeGradient(g, mFillPath, mColour, kDisabledAlpha, kDisabledAlpha, height);
        return;
    }
    const float line = kEditorLineShare * scale;
    // A glow wider than twice the component's width and height covers all
    // of it already: stroking a wider one only costs time.
    const float widest = 2.0f * static_cast<float>(getWidth() + getHeight());
    const float wanted = mGlowSize * kEditorGlowShare * scale;
    // At 200 by 100 pixels the limit is 600, so a wanted glow of 1000 is cut to 600; zero or less
    // means no glow.
    const float glow = wanted > 0.0f ? std::min(wanted, widest) : 0.0f;
    look.DrawGlow(g, mCurvePath, line, glow, mColour);
    const float fillAlpha = mAlphaValue * kFillAlpha;
    look.FillEnvelopeGradient(g, mFillPath, mColour, fillAlpha, fillAlpha, height);
    look.DrawGlow(g, mPreviewPath, line, glow, mPreviewColour);
    look.FillEnvelopeGradient(g, mRemanenceDots, mBrightColour, 1.0f, 1.0f, height);
    look.DrawGlow(g, mRemanenceDots, line, glow, mBrightColour);
    juce::Colour trail = mBrightColour.withAlpha(1.0f);
    for (const juce::Path& path : mRemanencePaths)
    {
        look.StrokeCurve(g, path, kTrailWidth * scale, trail);
        // Each further path is drawn fainter: opacity 1, 0.8, 0.64 and so on in the order they are
        // stored.
        trail = trail.withMultipliedAlpha(kCurveEditorTrailFade);
    }
}
} // namespace Quindel::JuceQuindelLib
