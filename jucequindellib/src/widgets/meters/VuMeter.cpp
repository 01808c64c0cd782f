/*
 * Turns an amplitude into a bar length and animates it in one of two ways. When falling back to
 * zero, the timer polls the parameter and does all the work, and parameter changes are ignored;
 * with a peak marker, parameter changes set the level and the peak while the timer just moves the
 * marker. Both ways share mCountdown, the ticks left, and mStep, the fall per tick. With neither
 * in use no timer runs and the bar simply follows the parameter.
 */
#include "widgets/meters/VuMeter.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib
{
using Ground::TruncatedInt;

namespace
{
constexpr const char* kHorizontal = "horizontal";
constexpr const char* kGoBackToZero = "go-back-to-zero";
constexpr const char* kTimeToZero = "time-to-zero";
constexpr const char* kShowPeak = "show-peak";
constexpr const char* kTimeShowPeak = "time-show-peak";

constexpr const char* kCreatePlace = "Quindel::JuceQuindelLib::VuMeter::Create";

// The pieces of the scale: above the threshold, offset + slope x log10(x).
struct ScalePiece
{
    float mThreshold;
    float mOffset;
    float mSlope;
};
constexpr std::array<ScalePiece, 6> kScale = {{
    {0.1f, 1.0f, 0.5f},
    {0.031622775f, 0.9f, 0.4f},
    {0.01f, 0.75f, 0.3f},
    {0.0031622776f, 0.45f, 0.15f},
    {0.001f, 0.2f, 0.05f},
    {0.00031622776f, 0.35f, 0.1f},
}};

// A fall over no tick is a drop at the next tick that applies it, never
// the not-a-number of 0 / 0.
float StepOver(float gap, int ticks)
{
    return ticks > 0 ? gap / static_cast<float>(ticks) : std::numeric_limits<float>::infinity();
}

// Limited to 0 ... 1, and 0 for a value that is not a number.
float Clamped(float value)
{
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}
} // namespace

// Times become whole ticks by integer division: 400 ms gives 10 ticks of 40 ms, and anything under
// 40 ms gives 0, which StepOver turns into an immediate drop.
VuMeter::VuMeter(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
                 const Ballistics& ballistics)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mVertical(ballistics.mVertical),
      mGoBackToZero(ballistics.mGoBackToZero), mFallTicks(ballistics.mTimeToZeroMs / kTickMs),
      mShowPeak(ballistics.mShowPeak), mHoldTicks(ballistics.mTimeShowPeakMs / kTickMs)
{
    if (mGoBackToZero || mShowPeak)
        startTimer(kTickMs);
}

VuMeter::~VuMeter()
{
    stopTimer();
}

std::unique_ptr<VuMeter> VuMeter::Create(const Ground::XmlNode& node, const std::string& name,
                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    Ballistics ballistics;
    ballistics.mVertical = !reader.BoolOr(kHorizontal, false);
    ballistics.mGoBackToZero = reader.BoolOr(kGoBackToZero, true);
    ballistics.mTimeToZeroMs = reader.TruncatedOr(kTimeToZero, ballistics.mTimeToZeroMs);
    // The mere presence of show-peak, even when false, turns the fall to zero off. The default
    // go-back-to-zero gives way silently, but one written as true in the element throws.
    if (reader.Has(kShowPeak))
    {
        ballistics.mShowPeak = reader.Bool(kShowPeak);
        ballistics.mTimeShowPeakMs = reader.TruncatedOr(kTimeShowPeak, ballistics.mTimeShowPeakMs);
        if (reader.Has(kGoBackToZero) && ballistics.mGoBackToZero)
            throw CException(std::string("vumeter: ") + kGoBackToZero + " and " + kShowPeak + " are exclusive.",
                             kCreatePlace, __LINE__);
        ballistics.mGoBackToZero = false;
    }
    const std::string imagePath = reader.ReplacedText(kForegroundImage);
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto meter = std::make_unique<VuMeter>(name, context.mGenerator, parameters.mParamId, ballistics);
    // An image that fails to load is an error just when the attribute was given; without it the
    // bar is filled with a colour.
    if (reader.Has(kForegroundImage) && !meter->SetImage(kForegroundImage, imagePath))
        throw CException("Can't find image " + imagePath + " for vumeter " + name, kCreatePlace, __LINE__);
    return meter;
}

float VuMeter::LevelOf(float amplitude)
{
    // Zero, negative and not-a-number amplitudes exceed no threshold, so log10 never sees them.
    // Amplitudes over 1 give more than 1, such as 1.15 for 2, which painting limits.
    for (const ScalePiece& piece : kScale)
        if (amplitude > piece.mThreshold)
            return piece.mOffset + piece.mSlope * std::log10(amplitude);
    return 0.0f;
}

float VuMeter::ReadLevel()
{
    return LevelOf(GetParameterController(0)->GetValue());
}

void VuMeter::OnParameterChanged(std::int32_t)
{
    if (mGoBackToZero)
        return;
    mLevel = ReadLevel();
    if (mShowPeak)
    {
        if (mLevel > mPeak)
        {
            mPeak = mLevel;
            // The marker rests through the hold ticks and then has the fall ticks to move: with
            // 400 ms for each, the count starts at 20 and the marker stays until it is down to 10.
            mCountdown = mHoldTicks + mFallTicks;
        }
        // Recomputed on each change so that the gap is spread over the ticks left: a gap of 0.2
        // with 4 ticks to go gives 0.05 a tick.
        mStep = StepOver(mPeak - mLevel, mCountdown < 0 ? 0 : std::min(mFallTicks, mCountdown));
    }
    repaint();
}

void VuMeter::timerCallback()
{
    --mCountdown;
    if (mGoBackToZero)
    {
        const float reading = ReadLevel();
        // A higher reading restarts the fall from the top, and this same tick already takes the
        // first step: 0.8 over 10 ticks becomes 0.72.
        if (reading > mLevel)
        {
            mLevel = reading;
            mCountdown = mFallTicks;
            mStep = StepOver(reading, mFallTicks);
            repaint();
        }
        if (mCountdown >= 0)
        {
            mLevel -= mStep;
            // The count allows one step more than the fall needs, so the level ends below 0
            // despite rounding; it is then pinned to 0 and the count set to -1 to end the fall. An
            // infinite step ends here too.
            if (mLevel < 0.0f)
            {
                mLevel = 0.0f;
                mCountdown = -1;
            }
            repaint();
        }
        return;
    }
    // The marker moves on the next repaint a parameter change causes.
    if (!mShowPeak || mCountdown < 0 || mCountdown > mFallTicks)
        return;
    mPeak -= mStep;
    if (mPeak <= 0.0f)
    {
        mPeak = 0.0f;
        mCountdown = -1;
        return;
    }
    if (mCountdown == 0)
    {
        // Held at 1 so that the next tick arrives here again. Each tick then covers a fixed share
        // of the remaining gap: with 10 fall ticks, a gap of 0.2 shrinks by 0.02, then by 0.018.
        mCountdown = 1;
        mStep = StepOver(mPeak - mLevel, mFallTicks);
    }
}

void VuMeter::PaintContent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    const float level = Clamped(mLevel);
    // The upright bar's height is what the truncated top leaves over, so it ends exactly on the
    // bottom edge: height 100 at level 0.25 gives top 75 and height 25.
    const juce::Rectangle<int> bar =
        mVertical ? juce::Rectangle<int>(0, TruncatedInt((1.0 - level) * height), width,
                                         height - TruncatedInt((1.0 - level) * height))
                  : juce::Rectangle<int>(0, 0, TruncatedInt(static_cast<double>(width) * level), height);
    const juce::Image* image = GetImage(kForegroundImage);
    if (image != nullptr && !image->isValid())
        image = nullptr;
    if (image != nullptr)
        SmartComponent::PaintContent(g);
    PaintBar(g, image, bar);
    if (!mShowPeak)
        return;
    const float peak = Clamped(mPeak);
    // The marker is half as thick as the meter is wide and sits half a width below the peak line:
    // at 100 high, 10 wide and peak 0.5 it covers 55 to 60. Lying flat, it ends at the peak.
    const juce::Rectangle<int> marker =
        mVertical
            ? juce::Rectangle<int>(0, TruncatedInt((1.0 - peak) * height) + width / 2, width, width / 2)
            : juce::Rectangle<int>(TruncatedInt(static_cast<double>(width) * peak) - height / 2, 0, height / 2, height);
    PaintBar(g, image, marker);
}

// The part of the image over the area, or the area in the background colour.
void VuMeter::PaintBar(juce::Graphics& g, const juce::Image* image, juce::Rectangle<int> area)
{
    if (image == nullptr)
    {
        Look().FillMeterArea(g, area, GetBackgroundColour());
        return;
    }
    // At least 1, as both are divisors below and an unsized component has 0.
    const int width = std::max(getWidth(), 1);
    const int height = std::max(getHeight(), 1);
    const int imageWidth = image->getWidth();
    const int imageHeight = image->getHeight();
    // Scales the area from meter to image pixels, multiplying first to keep precision: in a meter
    // 100 high with an image 200 high, rows 75 to 100 take image rows 150 to 200.
    const juce::Rectangle<int> source(imageWidth * area.getX() / width, imageHeight * area.getY() / height,
                                      std::max(imageWidth * area.getWidth() / width, 1),
                                      std::max(imageHeight * area.getHeight() / height, 1));
    Look().DrawImagePart(g, *image, area, source);
}
} // namespace Quindel::JuceQuindelLib
