/*
 * Draws one cycle of an oscillator shape as a glowing line over a translucent fill, with shape and
 * phase taken from parameters. Create applies the element's colours after construction, so they
 * replace the look-and-feel defaults the constructor stored. OnParameterChanged finds the name
 * behind an id, updates mShape or mPhase and requests a repaint. The curve is not cached:
 * PaintContent asks Heights for it at each paint, and Heights asks Sample for each column.
 * UpdateAfterChildrenLoading has to record a positive height first, since without it only the axes
 * appear.
 */
#include "widgets/screens/WaveformDisplay.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kWaveColourAttribute = "wave-color";
constexpr const char* kCenteredAttribute = "centered";
constexpr const char* kAxisColourAttribute = "axis-color";
constexpr const char* kShapeName = "WaveForm";
constexpr const char* kPhaseName = "Phase";
constexpr int kVerticalMargin = 5;
// The outline starts left of the visible area, so its rising edge and the glow around that edge
// fall outside the component.
constexpr float kPathStartX = -100.0f;
constexpr float kPathLeadX = -50.0f;
constexpr float kWaveformDisplayGlowWidth = 32.0f;
constexpr float kLineThickness = 6.0f;
constexpr float kFillAlpha = 0.15f;
constexpr float kAxisThickness = 1.0f;

// std::fmod keeps the sign of its dividend: 1.25 gives 0.25, but -0.25 stays -0.25 and does not
// wrap to 0.75.
double Fraction(double value)
{
    return std::fmod(value, 1.0);
}

// Far-off values are pinned before a cast to int.
float Finite(float value)
{
    // NaN is tested first because std::clamp would pass it through, and casting NaN to int is
    // undefined. The limits of a million fit an int with room to spare.
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0e6f, 1.0e6f);
}
} // namespace

WaveformDisplay::WaveformDisplay(const std::string& name, IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& paramNames)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
    // The loop below indexes both lists with one counter, so the lengths must match before it
    // runs. An id listed twice keeps its last name.
    if (paramIds.size() != paramNames.size())
        throw std::runtime_error("The lists of param id and param name must have the same size");
    for (std::size_t i = 0; i < paramIds.size(); ++i)
        mParamNames[paramIds[i]] = paramNames[i];
    const ALookAndFeel::WaveformDisplayColours colours =
        CSingleton<ALookAndFeel>::GetInstance()->GetWaveformDisplayColours();
    mAxisColour = colours.mAxis;
    mWaveColour = colours.mWave;
}

std::unique_ptr<WaveformDisplay> WaveformDisplay::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // With the single "param" the parameter's own name names it.
    const bool single = parameters.mParamIds.empty();
    const std::vector<std::int32_t> ids =
        single ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    const std::vector<std::string> names = single ? std::vector<std::string>{parameters.mName} : parameters.mNames;
    auto display = std::make_unique<WaveformDisplay>(name, context.mGenerator, ids, names);
    const DeclarativeUI::AttributeReader reader(node, context, name,
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    if (reader.Has(kWaveColourAttribute))
        display->SetWaveColour(reader.Colour(kWaveColourAttribute));
    if (reader.Has(kCenteredAttribute))
        display->SetCentered(reader.Bool(kCenteredAttribute));
    if (reader.Has(kAxisColourAttribute))
        display->SetAxisColour(reader.Colour(kAxisColourAttribute));
    return display;
}

// Centring shifts the cycle by half a period (for the sine it flips the sign, which is the same
// thing). The triangle at t = 0 gives u = 0 and -1 when centred, but u = 0.5 and 1 otherwise.
float WaveformDisplay::Sample(int shape, double t, bool centered)
{
    switch (shape)
    {
    case 0: return static_cast<float>(std::sin((centered ? 2.0 : -2.0) * juce::MathConstants<double>::pi * t));
    case 1:
    {
        const double u = Fraction(t + (centered ? 0.0 : 0.5));
        return static_cast<float>(u < 0.5 ? 4.0 * u - 1.0 : 3.0 - 4.0 * u);
    }
    // Centred, t = 0 gives a fraction of 0.5 and the value 0, and the jump from 1 to -1 falls at t
    // = 0.5, the middle of the display. Uncentred, the ramp starts at -1.
    case 2: return static_cast<float>(2.0 * Fraction(t + (centered ? 0.5 : 0.0)) - 1.0);
    case 3: return static_cast<float>(1.0 - 2.0 * Fraction(t + (centered ? 0.5 : 0.0)));
    case 4: return Fraction(t + (centered ? 0.0 : 0.5)) < 0.5 ? 1.0f : -1.0f;
    default: return 0.0f;
    }
}

// Maps each sample to a y between the margins. With a height of 110, half is 50, so -1 lands at 5,
// 0 at 55 and 1 at 105; y grows downwards, so larger samples are drawn lower.
std::vector<int> WaveformDisplay::Heights(int shape, int width, int height, float phase, bool centered)
{
    std::vector<int> heights;
    if (shape < 0 || shape >= kShapeCount || width <= 0)
        return heights;
    std::vector<float> samples(static_cast<std::size_t>(width));
    // Starting at 1 means samples within -1..1 are never stretched. A negative t can exceed that:
    // the uncentred rising saw at -0.25 gives -1.5, and every sample is then divided by at least
    // 1.5.
    float largest = 1.0f;
    for (int i = 0; i < width; ++i)
    {
        const float value = Sample(shape, static_cast<double>(i) / width + phase, centered);
        samples[static_cast<std::size_t>(i)] = value;
        largest = std::max(largest, std::abs(value));
    }
    const float half = static_cast<float>(height - 2 * kVerticalMargin) / 2.0f;
    heights.reserve(samples.size());
    for (const float value : samples)
        heights.push_back(static_cast<int>(Finite(half + value / largest * half)) + kVerticalMargin);
    return heights;
}

void WaveformDisplay::OnParameterChanged(std::int32_t paramId)
{
    const auto found = mParamNames.find(paramId);
    if (found == mParamNames.end())
        throw std::out_of_range("invalid map<K, T> key");
    const float value = Finite(GetParameterController(paramId)->GetValue());
    // The product is truncated, not rounded: 0.5 gives shape 2, 0.74 gives 2.96 and so also 2, and
    // the square (4) needs the full 1.0. Values that lead outside 0..4 make Heights return
    // nothing, which leaves only the axes.
    if (found->second == kShapeName)
        mShape = static_cast<int>(value * (kShapeCount - 1));
    else if (found->second == kPhaseName)
        mPhase = value;
    repaint();
}

void WaveformDisplay::UpdateAfterChildrenLoading()
{
    mReferenceHeight = getHeight();
    ResizeChildren();
}

void WaveformDisplay::PaintContent(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    const juce::Graphics::ScopedSaveState state(g);
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const int width = getWidth();
    const int height = getHeight();
    look.DrawScreenLine(g,
                        juce::Line<float>(0.0f, static_cast<float>(height / 2), static_cast<float>(width),
                                          static_cast<float>(height / 2)),
                        kAxisThickness, mAxisColour);
    if (mCentered)
        look.DrawScreenLine(g,
                            juce::Line<float>(static_cast<float>(width / 2), 0.0f, static_cast<float>(width / 2),
                                              static_cast<float>(height)),
                            kAxisThickness, mAxisColour);
    const std::vector<int> heights = Heights(mShape, width, height, mPhase, mCentered);
    // The glow scales with the height the builder left; none before it.
    if (heights.empty() || mReferenceHeight <= 0)
        return;
    const float scale = static_cast<float>(height) / static_cast<float>(mReferenceHeight);
    juce::Path wave;
    wave.startNewSubPath(kPathStartX, static_cast<float>(height));
    wave.lineTo(kPathLeadX, static_cast<float>(heights.front()));
    for (std::size_t i = 0; i < heights.size(); ++i)
        wave.lineTo(static_cast<float>(i), static_cast<float>(heights[i]));
    // The glow is drawn while the path is still open on the right. The bottom right corner is
    // added only afterwards, so it bounds the fill without getting a glowing edge of its own.
    look.DrawGlow(g, wave, kLineThickness * scale, kWaveformDisplayGlowWidth * scale, mWaveColour);
    wave.lineTo(static_cast<float>(width), static_cast<float>(height));
    look.FillScreenPath(g, wave, mWaveColour.withAlpha(kFillAlpha));
}
} // namespace Quindel::JuceQuindelLib
