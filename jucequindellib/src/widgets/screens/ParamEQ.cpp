/*
 * Shows a four-band equaliser as a response curve with draggable band handles, fed by up to
 * fourteen parameters. ReadBand copies parameter values into mBands and passes them to the
 * EqResponse, from which BuildCurve gets the curve and area paths at the current size. A press
 * selects the nearest enabled handle, the press and later drags write to the parameters, and
 * OnParameterChanged reads them back, so the curve follows the parameters rather than the mouse.
 * mSelectedBand carries the choice from press to release. Bands are numbered 1 to 4 here but 0 to
 * 3 inside EqResponse.
 */
#include "widgets/screens/ParamEQ.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "core/CException.h"
#include "widgets/envelopes/EnvelopeEditing.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/screens/TableLookUp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kColourAttribute = "color";
constexpr const char* kPointSizeAttribute = "point-size";
constexpr const char* kMinFrequencyAttribute = "min-freq";
constexpr const char* kMaxFrequencyAttribute = "max-freq";
constexpr const char* kLevelLinesAttribute = "dB-lines";
constexpr const char* kFrequencyLinesAttribute = "freq-lines";
constexpr const char* kDrawGridAttribute = "draw-grid";
constexpr const char* kDrawGlowAttribute = "draw-glow";
constexpr const char* kPinImageAttribute = "pin-image";
constexpr const char* kPlace = "widgets/ParamEQ";
// More grid lines than a screen has pixel rows or columns draw nothing more.
constexpr int kMaxGridLines = 4096;

// The start value of each parameter whose id is -1 or missing.
constexpr std::array<float, ParamEQ::kParameterCount> kStartValues = {0.0f, 0.6f, 0.0f, 0.3f, 0.6f, 0.5f, 0.0f,
                                                                      0.5f, 0.6f, 0.5f, 0.0f, 0.7f, 0.6f, 0.0f};
constexpr int kGridLeft = 35;
constexpr int kGridBottom = 14;
constexpr float kGridAlpha = 0.5f;
// This is a squared distance: a handle more than about 316 pixels away never becomes a candidate
// in HitTestBand.
constexpr float kNoneYetDistance = 100000.0f;

// Text other than "1" reads as false; the fallback applies only to an absent attribute.
bool IsOne(const DeclarativeUI::AttributeReader& reader, const char* name, bool absent)
{
    return reader.Has(name) ? reader.Text(name) == "1" : absent;
}
} // namespace

ParamEQ::ParamEQ(const std::string& name, const ParamEQAttribute& attributes, IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mAttributes(attributes), mParamIds(paramIds)
{
    // A short list is padded with -1 and a long one cut to fourteen, so each index from IndicesOf
    // has an entry. An id of -1 makes ReadValue return the start value and WriteValue do nothing.
    mParamIds.resize(kParameterCount, -1);
    SetClickOnMouseDown(true);
    if (mAttributes.mDrawGrid)
    {
        mLeft = kGridLeft;
        mBottom = kGridBottom;
        mRight = mAttributes.mPointSize;
        mTop = mAttributes.mPointSize / 2;
    }
    // Range and overrides come before the bands: ReadBand leads to SetBands, which recomputes the
    // sections at once, and the Q factor depends on the display range.
    mResponse.SetRange(mAttributes.mMinFrequency, mAttributes.mMaxFrequency);
    for (int band = 0; band < EqResponse::kBandCount; ++band)
        mResponse.SetOverride(band, mAttributes.mOverrides[static_cast<std::size_t>(band)]);
    mGridColour = mAttributes.mColour.withAlpha(kGridAlpha);
    for (int band = 1; band <= EqResponse::kBandCount; ++band)
        ReadBand(band);
    BuildCurve();
    repaint();
}

std::unique_ptr<ParamEQ> ParamEQ::Create(const Ground::XmlNode& node, const std::string& name,
                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const ParamEQAttribute attributes = GetParamEQAttribute(node, name, context);
    // With an empty list the single id stands in as entry 0, the frequency of band 1, and the
    // other entries keep their start values.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto eq = std::make_unique<ParamEQ>(name, attributes, context.mGenerator, ids);
    if (!attributes.mPinImage.empty() && !eq->SetImage(kPinImageAttribute, attributes.mPinImage))
        throw CException("Can't find image " + attributes.mPinImage + " for param-eq " + name, kPlace, __LINE__);
    if (context.mParameterTooltipManager != nullptr && parameters.mParamTooltip)
        context.mParameterTooltipManager->AddComponent(eq.get(), eq.get());
    return eq;
}

ParamEQAttribute ParamEQ::GetParamEQAttribute(const Ground::XmlNode& node, const std::string& name,
                                              const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    ParamEQAttribute attributes;
    if (reader.Has(kColourAttribute))
        attributes.mColour = reader.Colour(kColourAttribute);
    attributes.mPointSize = reader.WholeNumber(
        kPointSizeAttribute, reader.LeadingInteger(kPointSizeAttribute, attributes.mPointSize), Ground::kPixelRange);
    // Both ends or neither: a lone limit would be paired with a preset value for the other end.
    if (reader.Has(kMinFrequencyAttribute) != reader.Has(kMaxFrequencyAttribute))
        throw CException("One of the attributes (min-freq or max-freq) is not defined", kPlace, __LINE__);
    attributes.mMinFrequency = reader.LeadingInteger(kMinFrequencyAttribute, attributes.mMinFrequency);
    attributes.mMaxFrequency = reader.LeadingInteger(kMaxFrequencyAttribute, attributes.mMaxFrequency);
    // The axes divide by the range's quotient and by the line counts.
    if (attributes.mMinFrequency <= 0 || attributes.mMaxFrequency <= attributes.mMinFrequency)
        throw CException("param-eq " + name + ": min-freq must be above 0 and below max-freq", kPlace, __LINE__);
    attributes.mLevelLines = reader.LeadingInteger(kLevelLinesAttribute, attributes.mLevelLines);
    attributes.mFrequencyLines = reader.LeadingInteger(kFrequencyLinesAttribute, attributes.mFrequencyLines);
    if (attributes.mLevelLines < 1 || attributes.mFrequencyLines < 1)
        throw CException("param-eq " + name + ": dB-lines and freq-lines must be at least 1", kPlace, __LINE__);
    for (const auto& [attribute, lines] : {std::pair{kLevelLinesAttribute, attributes.mLevelLines},
                                           std::pair{kFrequencyLinesAttribute, attributes.mFrequencyLines}})
        if (lines > kMaxGridLines)
            throw CException("param-eq " + name + ": " + attribute + " must be at most " +
                                 std::to_string(kMaxGridLines),
                             kPlace, __LINE__);
    attributes.mDrawGrid = IsOne(reader, kDrawGridAttribute, true);
    attributes.mDrawGlow = IsOne(reader, kDrawGlowAttribute, false);
    if (reader.Has(kPinImageAttribute))
        attributes.mPinImage = reader.ReplacedText(kPinImageAttribute);
    for (int band = 0; band < EqResponse::kBandCount; ++band)
    {
        const std::string number = std::to_string(band + 1);
        // Attributes min1/max1 to min4/max4 fill entries 0 to 3. A pair takes effect only when min
        // is at least 0 and max lies above it, as IsValid tests.
        EqResponse::Override& range = attributes.mOverrides[static_cast<std::size_t>(band)];
        range.mMin = reader.LeadingInteger("min" + number, range.mMin);
        range.mMax = reader.LeadingInteger("max" + number, range.mMax);
    }
    return attributes;
}

std::string ParamEQ::FormatGridLabel(double value)
{
    // Values are cut, not rounded, to tenths, and a zero tenth is dropped: 1250 becomes "1.2K",
    // 20000 becomes "20K" and 440 stays "440".
    const bool thousands = value >= 1000.0;
    const double shown = thousands ? value / 1000.0 : value;
    const long long tenths = static_cast<long long>(std::floor(shown * 10.0));
    std::string text;
    if (tenths % 10 == 0)
        text = std::to_string(tenths / 10);
    else
        text = juce::String(static_cast<double>(tenths) / 10.0, 1).toStdString();
    return thousands ? text + "K" : text;
}

// Parameter indices of a band numbered from 1, in the order frequency, gain, Q, on/off. The
// shelves have no Q, so bands 1 and 4 carry -1 there, which callers must test before using it as
// an index.
std::array<int, 4> ParamEQ::IndicesOf(int band)
{
    switch (band)
    {
    case 1: return {0, 1, -1, 2};
    case 2: return {3, 4, 5, 6};
    case 3: return {7, 8, 9, 10};
    default: return {11, 12, -1, 13};
    }
}

float ParamEQ::ReadValue(int index)
{
    const std::int32_t id = IdAt(index);
    if (id == -1)
        return kStartValues[static_cast<std::size_t>(index)];
    // A preset may carry NaN: it reads as 0 before any table sees it.
    const float value = GetParameterController(id)->GetValue();
    return std::isnan(value) ? 0.0f : value;
}

void ParamEQ::WriteValue(int index, float value)
{
    // Index -1 is a shelf's missing Q and id -1 an unbound parameter; neither has anything to
    // write to.
    if (index >= 0 && IdAt(index) != -1)
        SetParamValue(IdAt(index), value, true);
}

void ParamEQ::ReadBand(int band)
{
    if (band < 1 || band > EqResponse::kBandCount)
        return;
    const std::array<int, 4> indices = IndicesOf(band);
    const std::size_t b = static_cast<std::size_t>(band - 1);
    mBands.mFrequency[b] = ReadValue(indices[0]);
    mBands.mGain[b] = ReadValue(indices[1]);
    if (indices[2] != -1)
        mBands.mQ[b] = ReadValue(indices[2]);
    // The switches of all four bands are reread whichever band is asked for. Rounding up makes any
    // value above 0 count as on: 0.2 gives 1, 1.5 gives 2, 0 stays 0. The clamp bounds the value
    // before the conversion to int.
    for (int other = 1; other <= EqResponse::kBandCount; ++other)
    {
        const float value = ReadValue(IndicesOf(other)[3]);
        mBands.mEnabled[static_cast<std::size_t>(other - 1)] =
            static_cast<int>(std::ceil(std::clamp(value, -1.0f, 2.0f)));
    }
    mResponse.SetBands(mBands);
}

void ParamEQ::UpdateGeometry()
{
    mResponse.SetGeometry({getWidth(), getHeight(), mLeft, mBottom, mRight, mTop});
}

void ParamEQ::BuildCurve()
{
    // The paths are in pixels, so size and margins must be current before they are built.
    UpdateGeometry();
    mResponse.BuildCurve(mCurve, mArea);
}

void ParamEQ::OnParameterChanged(std::int32_t)
{
    // The id is ignored, which is why the mouse and resize code can pass 0. Only after the fourth
    // pass do the sections match all the new values.
    for (int band = 1; band <= EqResponse::kBandCount; ++band)
        ReadBand(band);
    BuildCurve();
    repaint();
}

void ParamEQ::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    OnParameterChanged(0);
}

void ParamEQ::UpdateAfterChildrenLoading()
{
    // HitTestBand scales the pin image by the current height over this one. Without a valid image
    // the image height is 0, which selects the limit based on the point size there.
    mReferenceHeight = getHeight();
    const juce::Image* image = GetImage(kPinImageAttribute);
    mHandleImageHeight = image != nullptr && image->isValid() ? image->getHeight() : 0;
}

float ParamEQ::PlotHeight() const
{
    // Zero or negative when the component is lower than its margins, so code that divides by it
    // first checks that it is positive.
    return static_cast<float>(getHeight() - mBottom - mTop);
}

float ParamEQ::SecondValueFromY(float y) const
{
    // Inverse of the y in HandleCentre: with a plot height of 196 and a top margin of 4, y = 102
    // gives 1 - 98 / 196 = 0.5, and HandleCentre puts 0.5 back at 102.
    const float height = PlotHeight();
    return height > 0.0f ? ClampToUnit(1.0f - (y - static_cast<float>(mTop)) / height) : 0.0f;
}

juce::Point<float> ParamEQ::HandleCentre(int band) const
{
    const std::size_t b = static_cast<std::size_t>(band - 1);
    return {static_cast<float>(mResponse.BandToX(mBands.mFrequency[b], band - 1)),
            (1.0f - mBands.mGain[b]) * PlotHeight() + static_cast<float>(mTop)};
}

// HitTestBand opens the bracket and mouseUp closes it for the band still held in mSelectedBand, so
// that field must not change during a drag.
void ParamEQ::BracketBand(int band, bool begin)
{
    const std::array<int, 4> indices = IndicesOf(band);
    const std::int32_t q = indices[2] == -1 ? -1 : IdAt(indices[2]);
    BracketEdits(*this, {IdAt(indices[0]), IdAt(indices[1]), q}, begin);
}

void ParamEQ::HitTestBand(float x, float y)
{
    mSelectedBand = -1;
    UpdateGeometry();
    int candidate = -1;
    float best = kNoneYetDistance;
    for (int band = 1; band <= EqResponse::kBandCount; ++band)
    {
        if (mBands.mEnabled[static_cast<std::size_t>(band - 1)] == 0)
            continue;
        const juce::Point<float> centre = HandleCentre(band);
        const float distance = (centre.y - y) * (centre.y - y) + (centre.x - x) * (centre.x - x);
        // The strict comparison gives a tie to the lower band number.
        if (distance < best)
        {
            best = distance;
            candidate = band;
        }
    }
    // The limit is compared with a squared distance: point size 8 gives 24, a reach of about 4.9
    // pixels. With a pin image it is the squared radius instead, so an image 20 high at its loaded
    // scale gives 100, a reach of 10 pixels.
    float limit = static_cast<float>(3 * mAttributes.mPointSize);
    if (mHandleImageHeight > 0)
    {
        const float scale =
            mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 0.0f;
        const float radius = static_cast<float>(mHandleImageHeight) * 0.5f * scale;
        limit = std::trunc(radius * radius);
    }
    if (candidate == -1 || best > limit)
        return;
    mSelectedBand = candidate;
    BracketBand(candidate, true);
    const int qIndex = IndicesOf(candidate)[2];
    // Drags measure their travel from the press, so the Q at the press is kept as the base and the
    // movement does not accumulate from event to event.
    if (qIndex != -1)
        mDragStartQ = mBands.mQ[static_cast<std::size_t>(candidate - 1)];
}

void ParamEQ::SetBandFromMouse(int band, float frequencyValue, float secondValue, bool rightButton)
{
    const std::array<int, 4> indices = IndicesOf(band);
    // The left button moves frequency and gain together; the right one changes only Q and does
    // nothing on a shelf. Moving up is negative travel and so raises the value: a start of 0.5 and
    // a quarter of the plot height upwards give 0.5 + 0.25 = 0.75.
    if (!rightButton)
    {
        WriteValue(indices[0], frequencyValue);
        WriteValue(indices[1], secondValue);
    }
    else if (indices[2] != -1)
        WriteValue(indices[2], ClampToUnit(mDragStartQ - secondValue));
}

void ParamEQ::ApplyMouse(const juce::MouseEvent& event, bool dragging)
{
    const bool right = event.mods.isRightButtonDown();
    // Callers make sure a band is selected, since -1 would give an invalid band index here.
    const float frequency = ClampToUnit(mResponse.XToBandValue(event.position.x, mSelectedBand - 1));
    float second = SecondValueFromY(event.position.y);
    if (right)
    {
        // The Q moves by the vertical travel over the plot height; a press alone keeps it.
        const float height = PlotHeight();
        const float travel = height > 0.0f ? (event.position.y - event.mouseDownPosition.y) / height : 0.0f;
        second = dragging ? std::clamp(travel, -1.0f, 1.0f) : 0.0f;
    }
    SetBandFromMouse(mSelectedBand, frequency, second, right);
    // Reading back from the parameters updates mBands and the curve, and an unbound parameter
    // keeps its start value.
    OnParameterChanged(0);
}

void ParamEQ::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    HitTestBand(event.position.x, event.position.y);
    // A left press already writes, so the handle moves to the pointer before any drag.
    if (mSelectedBand != -1)
        ApplyMouse(event, false);
    SmartComponent::mouseDown(event);
}

void ParamEQ::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mSelectedBand != -1)
        ApplyMouse(event, true);
    SmartComponent::mouseDrag(event);
}

void ParamEQ::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mSelectedBand != -1)
    {
        // The bracket is closed before the selection is cleared, because BracketBand needs the
        // band number to find the same parameters.
        BracketBand(mSelectedBand, false);
        mSelectedBand = -1;
    }
    SmartComponent::mouseUp(event);
}
} // namespace Quindel::JuceQuindelLib
