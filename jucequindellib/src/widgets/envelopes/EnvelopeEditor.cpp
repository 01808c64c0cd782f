/*
 * Draws an envelope of five breakpoints and writes the parameters behind the one being dragged.
 * ReadParameters copies the controllers' values into mValues and mTimes; GetPoint turns those into
 * units, which ToPixels maps for painting, while ToUnits brings the mouse position back into units
 * for Pick. A press opens the edits of the picked point and stores its start values, a drag writes
 * from those and reads back, and the release closes the edits. mDragTarget, 1 to 5 or -1 for none,
 * links the three mouse handlers.
 */
#include "widgets/envelopes/EnvelopeEditor.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/envelopes/EnvelopeEditing.h"
#include "widgets/messages/ParamTooltipManager.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kY5LockedAttribute = "y5-locked";
constexpr const char* kEnvelopeEditorLineColourAttribute = "line-color";

// Times are clamped to 1, so the longest envelope ends at 3 + 0.2 + 1 = 4.2 units, inside the
// window's right edge at 4.24.
constexpr float kRangeX = EnvelopeEditor::kMaxX - EnvelopeEditor::kMinX;
constexpr float kRangeY = EnvelopeEditor::kMaxY - EnvelopeEditor::kMinY;
constexpr float kEnvelopeEditorPickDistanceSquared = 0.01f;

constexpr float kHandleShare = 0.05f;
constexpr float kLineShare = 0.007f;
constexpr float kGlowShare = 0.03f;
constexpr float kHandleLineShare = 0.005f;
constexpr float kEnvelopeEditorFillTopAlpha = 0.13f;
constexpr float kReleaseControlX = 0.3f;
constexpr float kReleaseControlY = 0.92f;
} // namespace

EnvelopeEditor::EnvelopeEditor(const std::string& name, const EnvelopeEditorAttributes& attributes,
                               IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mAttributes(attributes), mParamIds(paramIds)
{
    // Makes each Position a valid index: a shorter list is padded with -1, which marks an unbound
    // slot, and a longer one is cut. ReadParameters indexes by position, so this must come first.
    mParamIds.resize(kPositionCount, -1);
    SetClickOnMouseDown(true);
    ReadParameters();
}

std::unique_ptr<EnvelopeEditor> EnvelopeEditor::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    EnvelopeEditorAttributes attributes;
    attributes.mY5Locked = reader.BoolOr(kY5LockedAttribute, false);
    if (reader.Has(kEnvelopeEditorLineColourAttribute))
        attributes.mLineColour = reader.Colour(kEnvelopeEditorLineColourAttribute);
    attributes.mPrecision = DragPrecision::Read(reader);
    // A single id serves as a list of one, which binds only the start level.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto editor = std::make_unique<EnvelopeEditor>(name, attributes, context.mGenerator, ids);
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(editor.get(), editor.get());
    return editor;
}

float EnvelopeEditor::ValueAt(int position) const
{
    return mValues[static_cast<std::size_t>(position)];
}

void EnvelopeEditor::ReadParameters()
{
    // Unbound positions are skipped and keep their initial 0, so an unbound time adds no width and
    // an unbound level is drawn at 0.
    for (int position = 0; position < kPositionCount; ++position)
    {
        const std::int32_t paramId = mParamIds[static_cast<std::size_t>(position)];
        if (paramId != -1)
            mValues[static_cast<std::size_t>(position)] =
                juce::jlimit(0.0f, 1.0f, GetParameterController(paramId)->GetValue());
    }
    // The value is already clamped to 0..1 and the cast truncates, so only a full 1 selects the
    // alternative release time; 0.99 still gives mode 0.
    mMode = static_cast<int>(ValueAt(kMode));
    mTimes = {ValueAt(kTime1), ValueAt(kTime2), ValueAt(kTime3),
              ValueAt(mMode != 0 ? kAlternativeReleaseTime : kReleaseTime)};
}

// Times are durations, so a point's x is the sum of those before it. Times of 0.5, 0.25, 0.25 and
// 0.3 put the points at 0, 0.5, 0.75, 1 and 1 + 0.2 + 0.3 = 1.5.
juce::Point<float> EnvelopeEditor::GetPoint(int point) const
{
    const float x1 = mTimes[0];
    const float x2 = x1 + mTimes[1];
    const float x3 = x2 + mTimes[2];
    switch (point)
    {
    case 1: return {0.0f, ValueAt(kStartLevel)};
    case 2: return {x1, ValueAt(kLevel1)};
    case 3: return {x2, ValueAt(kLevel2)};
    case 4: return {x3, ValueAt(kLevel3)};
    default: return {x3 + kSustainWidth + mTimes[3], ValueAt(kReleaseLevel)};
    }
}

// Scaling by size - 1 lands the window's edges on the first and last pixel, and y is flipped
// because pixels grow downwards. At height 107, level 1 gives 0.03 / 1.06 * 106 + 0.5 = 3.5, cut
// to 3, and level 0 gives 103.
juce::Point<int> EnvelopeEditor::ToPixels(juce::Point<float> units) const
{
    const float width = static_cast<float>(getWidth() - 1);
    const float height = static_cast<float>(getHeight() - 1);
    return {static_cast<int>((units.x - kMinX) / kRangeX * width + 0.5f),
            static_cast<int>((kMaxY - units.y) / kRangeY * height + 0.5f)};
}

juce::Point<float> EnvelopeEditor::ToUnits(juce::Point<float> pixels) const
{
    // At least 1, so a component without a size does not divide by zero.
    const float width = static_cast<float>(juce::jmax(1, getWidth()));
    const float height = static_cast<float>(juce::jmax(1, getHeight()));
    return {pixels.x / width * kRangeX + kMinX, kMaxY - pixels.y / height * kRangeY};
}

int EnvelopeEditor::Pick(juce::Point<float> units) const
{
    std::array<juce::Point<float>, kPointCount> points;
    for (int point = 1; point <= kPointCount; ++point)
        points[static_cast<std::size_t>(point - 1)] = GetPoint(point);
    // The reach is measured in units, whose scale differs per axis: 0.1 units is 0.1 / 4.29 of the
    // width but 0.1 / 1.06 of the height.
    const int nearest = NearestWithin(points.data(), kPointCount, units, kEnvelopeEditorPickDistanceSquared);
    return nearest == -1 ? -1 : nearest + 1;
}

std::pair<int, int> EnvelopeEditor::PositionsOfPoint(int point)
{
    if (point == 1)
        return {-1, kStartLevel};
    // Time and level alternate after the start level: point 2 gives 1 and 2 (kTime1, kLevel1),
    // point 5 gives 7 and 8 (kReleaseTime, kReleaseLevel).
    return {2 * point - 3, 2 * point - 2};
}

void EnvelopeEditor::BracketPoint(int point, bool begin)
{
    const auto [time, level] = PositionsOfPoint(point);
    // A time of -1 must be caught before it is used as an index; passed on as an id, it is skipped
    // by BracketEdits.
    BracketEdits(
        *this, {time < 0 ? -1 : mParamIds[static_cast<std::size_t>(time)], mParamIds[static_cast<std::size_t>(level)]},
        begin);
}

void EnvelopeEditor::Write(int position, float value)
{
    const std::int32_t paramId = mParamIds[static_cast<std::size_t>(position)];
    if (paramId != -1)
        SetParamValue(paramId, value, false);
}

// The id is ignored and all bound values are read again, which lets ResizeChildren pass -1 just to
// refresh.
void EnvelopeEditor::OnParameterChanged(std::int32_t)
{
    ReadParameters();
    repaint();
}

void EnvelopeEditor::ResizeChildren()
{
    mHandleSize = static_cast<int>(static_cast<float>(getHeight()) * kHandleShare);
    OnParameterChanged(-1);
}

void EnvelopeEditor::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    const juce::Point<float> units = ToUnits(event.position);
    mDragTarget = Pick(units);
    if (mDragTarget != -1)
    {
        BracketPoint(mDragTarget, true);
        const auto [time, level] = PositionsOfPoint(mDragTarget);
        // Start values and position stay fixed during the drag: mouseDrag works from the total
        // offset since the press, so rounding does not pile up from step to step.
        mDragStartTime = time < 0 ? 0.0f : ValueAt(time);
        mDragStartLevel = ValueAt(level);
        mDragStart = units;
        mAttributes.mPrecision.Choose(event);
        repaint();
    }
    SmartComponent::mouseDown(event);
}

void EnvelopeEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mDragTarget != -1)
    {
        const juce::Point<float> units = ToUnits(event.position);
        const DragPrecision& precision = mAttributes.mPrecision;
        const float time = precision.Apply(mDragStartTime, units.x - mDragStart.x);
        float level = precision.Apply(mDragStartLevel, units.y - mDragStart.y);
        // A locked end still writes its level, but with the value it had at the press.
        if (mDragTarget == kPointCount && mAttributes.mY5Locked)
            level = mDragStartLevel;
        const auto [timePosition, levelPosition] = PositionsOfPoint(mDragTarget);
        if (timePosition >= 0)
            Write(timePosition, time);
        Write(levelPosition, level);
        // Reading back makes the drawing follow what the controllers hold rather than what the
        // mouse asked for, and refreshes mTimes for GetPoint.
        ReadParameters();
        repaint();
    }
    SmartComponent::mouseDrag(event);
}

void EnvelopeEditor::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mDragStart = {};
    if (mDragTarget != -1)
    {
        // The bracket finds its parameters through mDragTarget, so the reset has to come after it.
        BracketPoint(mDragTarget, false);
        mDragTarget = -1;
    }
    SmartComponent::mouseUp(event);
}

void EnvelopeEditor::PaintContent(juce::Graphics& g)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    std::array<juce::Point<float>, kPointCount> pixels;
    for (int point = 1; point <= kPointCount; ++point)
        pixels[static_cast<std::size_t>(point - 1)] = ToPixels(GetPoint(point)).toFloat();
    juce::Path line;
    juce::Path fill;
    line.startNewSubPath(pixels[0]);
    // The fill starts in the bottom left corner and rises to the first level at the left edge,
    // since point 1 lies slightly inside the window.
    fill.startNewSubPath(0.0f, height);
    fill.lineTo(0.0f, pixels[0].y);
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
            line.lineTo(pixels[static_cast<std::size_t>(i)]);
        fill.lineTo(pixels[static_cast<std::size_t>(i)]);
    }
    const juce::Point<float> sustain = pixels[3];
    const juce::Point<float> end = pixels[4];
    // The release is a curve whose control point lies 30% along and 92% of the way to the end
    // level. From (100, 20) to (200, 120) it is (130, 112), so the level changes fast and then
    // flattens out.
    const float controlX = sustain.x + kReleaseControlX * std::abs(end.x - sustain.x);
    const float controlY = sustain.y + kReleaseControlY * (end.y - sustain.y);
    line.quadraticTo(controlX, controlY, end.x, end.y);
    fill.quadraticTo(controlX, controlY, end.x, end.y);
    fill.lineTo(width, end.y);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const juce::Colour colour = mAttributes.mLineColour;
    look.DrawGlow(g, line, kLineShare * height, kGlowShare * height, colour);
    fill.lineTo(width, height);
    fill.closeSubPath();
    look.FillEnvelopeGradient(g, fill, colour, kEnvelopeEditorFillTopAlpha, 0.0f, height);
    const int size = mHandleSize;
    for (const juce::Point<float>& point : pixels)
    {
        const juce::Point<int> centre = point.toInt();
        look.DrawEnvelopeHandle(g, juce::Rectangle<int>(centre.x - size / 2, centre.y - size / 2, size, size), colour,
                                kHandleLineShare * height);
    }
}
} // namespace Quindel::JuceQuindelLib
