/*
 * Edits a chain of points whose x and y are parameters, shown in a unit square turned into a
 * diamond. ReadPoints caches the coordinates in mPointValues; painting sends them through
 * ToPixels, and the mouse position comes back through ToUnits to Pick. mouseDown stores the picked
 * index and start values and opens the edits, mouseDrag writes from these, and mouseUp closes the
 * edits. The signal slots only set highlight flags, which painting reads. The constructor checks
 * the bindings before the first read, since ReadPoints needs a controller for each coordinate.
 */
#include "widgets/envelopes/EnvelopeMixer.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/envelopes/EnvelopeEditing.h"
#include "widgets/messages/ParamTooltipManager.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kImagePathAttribute = "img-path";
constexpr const char* kComputeCoefficientsAttribute = "compute-coeff";
constexpr const char* kEnvelopeMixerLineColourAttribute = "line-color";
constexpr const char* kHighlightColourAttribute = "hl-line-color";
constexpr const char* kEnvelopeMixerPlace = "widgets/EnvelopeMixer";

// Off and on image of each point in turn, so a point's pair sits at 2 * point and 2 * point + 1;
// PaintContent relies on this order.
const char* const kImageFiles[] = {"0Off.png", "0On.png",  "1Off.png", "1On.png",  "2Off.png",
                                   "2On.png",  "3Off.png", "3On.png",  "4Off.png", "4On.png"};
const char* const kCoordinateNames[] = {"X0", "Y0", "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"};

// The diamond: the unit square turned about its centre and shrunk to fit.
constexpr double kAngle = -0.785379;
// A unit square standing on its corner is sqrt(2) wide, so this scale fits it back into 0..1;
// kGrow is the inverse that ToUnits needs.
const double kShrink = 1.0 / std::sqrt(2.0);
const double kGrow = std::sqrt(2.0);
constexpr double kPivot = 0.5;
// The window runs from -0.08 to 1.08, which leaves a margin round the diamond for handles at its
// corners.
constexpr double kWindowMin = -0.08;
constexpr double kWindowRange = 1.16;
// Squared, in units before the turn: a reach of about 0.114.
constexpr float kEnvelopeMixerPickDistanceSquared = 0.013f;
constexpr float kEnvelopeMixerSegmentShare = 0.007f;

// Rotates about the square's centre, then scales. With kAngle and kShrink, (0, 0) goes to about
// (0, 0.5), (1, 0) to (0.5, 0), (1, 1) to (1, 0.5) and (0, 1) to (0.5, 1): the left, top, right
// and bottom corners on screen.
juce::Point<double> Turned(juce::Point<double> p, double angle, double scale)
{
    const double a = p.x - kPivot;
    const double b = p.y - kPivot;
    return {kPivot + scale * (std::cos(angle) * a - std::sin(angle) * b),
            kPivot + scale * (std::sin(angle) * a + std::cos(angle) * b)};
}
} // namespace

EnvelopeMixer::EnvelopeMixer(const std::string& name, const EnvelopeMixerAttributes& attributes,
                             IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mAttributes(attributes), mParamIds(paramIds)
{
    // Kept for the message, because the list is then padded with -1 to at least kAllPositions, the
    // length the search below needs for its iterators. Ten ids with compute-coeff leave -1 at 10
    // to 13 and throw with "got 10".
    const std::size_t bound = mParamIds.size();
    mParamIds.resize(std::max(bound, static_cast<std::size_t>(kAllPositions)), -1);
    // The coefficients are written at positions 10 to 13: all four must exist.
    if (mAttributes.mComputeCoefficients &&
        std::find(mParamIds.begin() + kPointPositions, mParamIds.begin() + kAllPositions, -1) !=
            mParamIds.begin() + kAllPositions)
        throw CException("EnvelopeMixer::Create : compute-coeff needs " + std::to_string(kAllPositions) +
                             " parameters, got " + std::to_string(bound),
                         kEnvelopeMixerPlace, __LINE__);
    SetClickOnMouseDown(true);
    // The coordinates must be bound before OnParameterChanged runs below, because ReadPoints uses
    // their controllers unchecked. A -1 at position 3 is reported as Y1.
    for (int position = 0; position < kPointPositions; ++position)
        if (IdAt(position) == -1)
            throw CException(std::string("EnvelopeMixer::Create : unable to find parameter attached to ") +
                                 kCoordinateNames[position],
                             kEnvelopeMixerPlace, __LINE__);
    RegisterHighlightSlots();
    mPickedPoint = -1;
    OnParameterChanged(-1);
}

std::unique_ptr<EnvelopeMixer> EnvelopeMixer::Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    EnvelopeMixerAttributes attributes;
    if (reader.Has(kImagePathAttribute))
    {
        const std::string folder = reader.ReplacedText(kImagePathAttribute);
        // Folder and file name are joined without a separator, so the attribute's text must end in
        // one.
        for (const char* file : kImageFiles)
            attributes.mImagePaths.push_back(folder + file);
    }
    attributes.mPrecision = DragPrecision::Read(reader);
    attributes.mComputeCoefficients = reader.BoolOr(kComputeCoefficientsAttribute, false);
    if (reader.Has(kEnvelopeMixerLineColourAttribute))
        attributes.mLineColour = reader.Colour(kEnvelopeMixerLineColourAttribute);
    if (reader.Has(kHighlightColourAttribute))
        attributes.mHighlightColour = reader.Colour(kHighlightColourAttribute);
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto mixer = std::make_unique<EnvelopeMixer>(name, attributes, context.mGenerator, ids);
    // The images go in under ImageName(index) in list order, the names PaintContent and
    // UpdateAfterChildrenLoading look up later.
    for (std::size_t i = 0; i < attributes.mImagePaths.size(); ++i)
        if (!mixer->SetImage(ImageName(static_cast<int>(i)), attributes.mImagePaths[i]))
            throw CException("Can't find image " + attributes.mImagePaths[i] + " for envelopemixer " + name,
                             kEnvelopeMixerPlace, __LINE__);
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(mixer.get(), mixer.get());
    return mixer;
}

std::string EnvelopeMixer::ImageName(int index)
{
    return kImagePathAttribute + std::to_string(index);
}

void EnvelopeMixer::RegisterHighlightSlots()
{
    for (int segment = 1; segment <= kSegmentCount; ++segment)
    {
        const std::string prefix = "segment-" + std::to_string(segment);
        // Two slots per segment, such as segment-1-hl and segment-1-no-hl. The lambda captures
        // this, so a slot must not be called once the mixer is gone.
        for (const bool on : {true, false})
            RegisterSlot(prefix + (on ? "-hl" : "-no-hl"), DeclarativeUI::kSignalVoid,
                         DeclarativeUI::Slot<void()>(
                             [this, segment, on]
                             {
                                 mHighlighted[static_cast<std::size_t>(segment - 1)] = on;
                                 repaint();
                             }));
    }
}

// The flags are independent, so several can be on: the lowest segment wins, and 0 means none. With
// 2 and 3 on it returns 2, then 3 once 2 is switched off.
int EnvelopeMixer::GetHighlightedSegment() const
{
    for (int segment = 1; segment <= kSegmentCount; ++segment)
        if (mHighlighted[static_cast<std::size_t>(segment - 1)])
            return segment;
    return 0;
}

void EnvelopeMixer::ReadPoints()
{
    auto value = [this](int position)
    { return juce::jlimit(0.0f, 1.0f, GetParameterController(IdAt(position))->GetValue()); };
    // Coordinates are interleaved: point 3 reads positions 6 and 7.
    for (int point = 0; point < kPointCount; ++point)
        mPointValues[static_cast<std::size_t>(point)] = {value(2 * point), value(2 * point + 1)};
}

void EnvelopeMixer::OnParameterChanged(std::int32_t)
{
    ReadPoints();
    repaint();
}

void EnvelopeMixer::UpdateAfterChildrenLoading()
{
    // The first image sets the handle size for all points, as a share of the component's size at
    // this moment: 20 pixels in a width of 200 give 0.1, drawn as 30 once the width is 300.
    const juce::Image* image = GetImage(ImageName(0));
    if (image == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    mHandleWidthRatio = static_cast<float>(image->getWidth()) / static_cast<float>(getWidth());
    mHandleHeightRatio = static_cast<float>(image->getHeight()) / static_cast<float>(getHeight());
}

// Turns first, then maps the window to rounded pixels. At 117 by 117, (0, 0) turns to about (0,
// 0.5); x becomes 0.08 / 1.16 * 116 + 0.5 = 8.5, cut to 8, and y becomes 58.
juce::Point<int> EnvelopeMixer::ToPixels(juce::Point<float> units) const
{
    const juce::Point<double> turned = Turned(units.toDouble(), kAngle, kShrink);
    return {static_cast<int>((turned.x - kWindowMin) / kWindowRange * (getWidth() - 1) + 0.5),
            static_cast<int>((turned.y - kWindowMin) / kWindowRange * (getHeight() - 1) + 0.5)};
}

juce::Point<float> EnvelopeMixer::ToUnits(juce::Point<float> pixels) const
{
    const double width = juce::jmax(1, getWidth());
    const double height = juce::jmax(1, getHeight());
    const juce::Point<double> window(pixels.x / width * kWindowRange + kWindowMin,
                                     pixels.y / height * kWindowRange + kWindowMin);
    // Undoes ToPixels in reverse order: the window first, then the opposite turn with the
    // reciprocal scale. Positions outside the diamond give units outside 0..1.
    return Turned(window, -kAngle, kGrow).toFloat();
}

int EnvelopeMixer::Pick(juce::Point<float> units) const
{
    return NearestWithin(mPointValues.data(), kPointCount, units, kEnvelopeMixerPickDistanceSquared);
}

void EnvelopeMixer::BracketPoint(int point, bool begin)
{
    BracketEdits(*this, {IdAt(2 * point), IdAt(2 * point + 1)}, begin);
}

void EnvelopeMixer::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    const juce::Point<float> units = ToUnits(event.position);
    mPickedPoint = Pick(units);
    if (mPickedPoint != -1)
    {
        BracketPoint(mPickedPoint, true);
        // mouseDrag measures its offset from this value and mDragStart in units, with the turn
        // undone, so a purely horizontal mouse move shifts both x and y.
        mDragStartValue = mPointValues[static_cast<std::size_t>(mPickedPoint)];
        mAttributes.mPrecision.Choose(event);
        mDragStart = units;
        repaint();
    }
    SmartComponent::mouseDown(event);
}

void EnvelopeMixer::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mPickedPoint != -1)
    {
        const juce::Point<float> units = ToUnits(event.position);
        const DragPrecision& precision = mAttributes.mPrecision;
        const float x = precision.Apply(mDragStartValue.x, units.x - mDragStart.x);
        const float y = precision.Apply(mDragStartValue.y, units.y - mDragStart.y);
        SetParamValue(IdAt(2 * mPickedPoint), x, false);
        SetParamValue(IdAt(2 * mPickedPoint + 1), y, false);
        if (mAttributes.mComputeCoefficients)
        {
            // Bilinear weights of the corners (0, 0), (1, 0), (1, 1) and (0, 1), taken from the
            // point being dragged; they add up to 1. x = 0.25 and y = 0.5 give 0.375, 0.125, 0.125
            // and 0.375.
            const float coefficients[kCoefficientCount] = {(1.0f - x) * (1.0f - y), x * (1.0f - y), x * y,
                                                           (1.0f - x) * y};
            for (int k = 0; k < kCoefficientCount; ++k)
                SetParamValue(IdAt(kPointPositions + k), coefficients[k], false);
        }
        ReadPoints();
        repaint();
    }
    SmartComponent::mouseDrag(event);
}

void EnvelopeMixer::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mDragStart = {};
    if (mPickedPoint != -1)
    {
        // The index is needed to find the parameters, so it is cleared afterwards; the repaint
        // then brings back the point's off image.
        BracketPoint(mPickedPoint, false);
        mPickedPoint = -1;
        repaint();
    }
    SmartComponent::mouseUp(event);
}

void EnvelopeMixer::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const int highlighted = GetHighlightedSegment();
    const float thickness = kEnvelopeMixerSegmentShare * static_cast<float>(getHeight());
    for (int segment = 1; segment <= kSegmentCount; ++segment)
    {
        // Segment n joins points n - 1 and n. Counting from 1 leaves 0 free, so a highlighted
        // value of 0 matches no segment.
        const juce::Line<float> line(ToPixels(GetPointValue(segment - 1)).toFloat(),
                                     ToPixels(GetPointValue(segment)).toFloat());
        look.DrawEnvelopeSegment(g, line, thickness,
                                 segment == highlighted ? mAttributes.mHighlightColour : mAttributes.mLineColour);
    }
    const int width = static_cast<int>(static_cast<float>(getWidth()) * mHandleWidthRatio);
    const int height = static_cast<int>(static_cast<float>(getHeight()) * mHandleHeightRatio);
    for (int point = 0; point < kPointCount; ++point)
    {
        // Point 3 uses image 7 while held and 6 otherwise. Handles are drawn after the segments so
        // that they lie on top of the line ends.
        const juce::Image* image = GetImage(ImageName(2 * point + (point == mPickedPoint ? 1 : 0)));
        if (image == nullptr || !image->isValid())
            continue;
        const juce::Point<int> centre = ToPixels(GetPointValue(point));
        look.DrawEnvelopeHandleImage(g, *image,
                                     juce::Rectangle<int>(centre.x - width / 2, centre.y - height / 2, width, height));
    }
}
} // namespace Quindel::JuceQuindelLib
