/*
 * Draws one waveform as the sum of sine partials, whose amplitudes and phases arrive through
 * parameters. OnParameterChanged stores a value by the position of its id in the list, and
 * painting recomputes the curve from the stored arrays. CurveRows turns the sum into one pixel row
 * for each column, scaled by a normaliser and by the animation's progress. The height recorded
 * when the children are loaded is the reference for line thickness and margins, so nothing is
 * drawn without it. Animate starts a timer that makes the curve grow out of the centre line.
 */
#include "widgets/orlun/AdditiveWaveformDisplay.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/OrlunDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr float kReferenceScale = 2.0f;
constexpr int kAnimationTicks = 10;
// A wider display takes its normaliser from this many columns spread over it.
constexpr int kAdditiveWaveformNormaliserColumns = 4096;
} // namespace

AdditiveWaveformDisplay::AdditiveWaveformDisplay(const std::string& name, IParameterControllerGenerator* generator,
                                                 const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds)
{
    // Lets a signal connected to this slot start the animation; the lambda captures this, so the
    // slot must not be called after the display is gone.
    RegisterSlot(kAnimateSlot, DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { Animate(); }));
}

AdditiveWaveformDisplay::~AdditiveWaveformDisplay()
{
    stopTimer();
}

std::unique_ptr<AdditiveWaveformDisplay> AdditiveWaveformDisplay::Create(const Ground::XmlNode& node,
                                                                         const std::string& name,
                                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    // Without a list, the single id becomes a list of one and drives the first amplitude.
    const std::vector<std::int32_t> paramIds =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<AdditiveWaveformDisplay>(name, context.mGenerator, paramIds);
}

std::vector<float> AdditiveWaveformDisplay::Samples(const std::array<float, kHarmonics>& amplitudes,
                                                    const std::array<float, kHarmonics>& phases, int width, float scale)
{
    std::vector<float> samples;
    // The clamp keeps a negative width from turning into a huge unsigned size.
    samples.reserve(static_cast<std::size_t>(std::max(width, 0)));
    // One period ends scale columns before the width: at width 202 and scale 2 the step is 1/200,
    // so column 200 is at x = 1. A width equal to the scale would divide by zero.
    const float step = 1.0f / (static_cast<float>(width) - scale);
    for (int column = 0; column < width; ++column)
        samples.push_back(SampleAt(amplitudes, phases, column, step));
    return samples;
}

float AdditiveWaveformDisplay::SampleAt(const std::array<float, kHarmonics>& amplitudes,
                                        const std::array<float, kHarmonics>& phases, int column, float step)
{
    const float x = static_cast<float>(column) * step;
    float sum = 0.0f;
    for (int k = 1; k <= kHarmonics; ++k)
    {
        const auto index = static_cast<std::size_t>(k - 1);
        // Phases are counted in whole turns, not radians: 0.25 shifts a partial by a quarter
        // period. Harmonic k completes k periods while x goes from 0 to 1.
        const float turn = static_cast<float>(k) * x + phases[index];
        sum +=
            static_cast<float>(static_cast<double>(amplitudes[index]) * std::sin(kTwoPi * static_cast<double>(turn)));
    }
    return sum;
}

// Eases in and out along two quartic halves that meet at 0.5. Tick 4 gives 8 * 0.4^4 = 0.2048,
// tick 5 gives 0.5 and tick 10 gives 1. Past tick 10 the value would fall again, so timerCallback
// stops there.
float AdditiveWaveformDisplay::AnimationProgress(int tick)
{
    const float t = static_cast<float>(tick) * 0.1f;
    const float progress = t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - 8.0f * std::pow(t - 1.0f, 4.0f);
    return std::min(progress, 1.0f);
}

void AdditiveWaveformDisplay::Animate()
{
    // A request during a running animation is ignored rather than starting it over.
    if (isTimerRunning())
        return;
    mAnimationTick = 0;
    startTimer(kAnimationIntervalMs);
}

void AdditiveWaveformDisplay::timerCallback()
{
    float progress = AnimationProgress(mAnimationTick);
    // The tick limit ends the animation even if rounding leaves the progress just below 1; the
    // last frame is then set to exactly 1.
    if (progress >= 1.0f || mAnimationTick >= kAnimationTicks)
    {
        stopTimer();
        progress = 1.0f;
    }
    mAnimationProgress = progress;
    ++mAnimationTick;
    repaint();
}

void AdditiveWaveformDisplay::UpdateAfterChildrenLoading()
{
    mReferenceHeight = getHeight();
}

void AdditiveWaveformDisplay::OnParameterChanged(std::int32_t paramId)
{
    // The order of the ids gives them their meaning: the first kHarmonics are amplitudes, the next
    // kHarmonics phases, and later ones are ignored. An id listed twice counts at its first
    // position.
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    const auto position = static_cast<std::size_t>(found - mParamIds.begin());
    if (position >= 2 * kHarmonics)
        return;
    const float value = GetParameterController(paramId)->GetValue();
    if (position < kHarmonics)
        mPartialAmplitudes[position] = value;
    else
        mPartialPhases[position - kHarmonics] = value;
    repaint();
}

// A display loaded at height 100 and now 150 high has a scale of 3. The reference height is the
// divisor, so callers check that it is positive first.
float AdditiveWaveformDisplay::Scale() const
{
    return kReferenceScale * static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight);
}

// Finds the largest absolute sample, but never less than 1: a peak of 2.5 is scaled down to full
// height, while a peak of 0.4 stays at 40 percent. It scans the whole width even for a partial
// repaint, so that the strips match in height.
float AdditiveWaveformDisplay::Normaliser(int width, float scale) const
{
    const float step = 1.0f / (static_cast<float>(width) - scale);
    const int count = std::min(width, kAdditiveWaveformNormaliserColumns);
    float normaliser = 1.0f;
    for (int k = 0; k < count; ++k)
    {
        // Spreads the samples from the first column to the last: at width 8192, k = 4095 gives
        // column 8191. The product is taken in 64 bits because it can exceed an int on very wide
        // displays.
        const int column =
            count == width ? k : static_cast<int>(static_cast<std::int64_t>(k) * (width - 1) / (count - 1));
        normaliser = std::max(normaliser, std::abs(SampleAt(mPartialAmplitudes, mPartialPhases, column, step)));
    }
    return normaliser;
}

std::vector<int> AdditiveWaveformDisplay::CurveRows() const
{
    return CurveRows(0, getWidth());
}

std::vector<int> AdditiveWaveformDisplay::CurveRows(int first, int last) const
{
    const int width = getWidth();
    const int height = getHeight();
    if (mReferenceHeight <= 0)
        return {};
    const float scale = Scale();
    // Here the step would be infinite or negative, so there is no curve to compute.
    if (static_cast<float>(width) <= scale)
        return {};
    first = std::max(first, 0);
    last = std::min(last, width);
    const float step = 1.0f / (static_cast<float>(width) - scale);
    const float normaliser = Normaliser(width, scale);
    // Leaves room for the line at top and bottom: height 100 and scale 2 give 48, so a normalised
    // sample of 1 lands on row 98 and -1 on row 2.
    const int halfSpan = static_cast<int>(static_cast<float>(height) - 2.0f * scale) / 2;
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(last - first, 0)));
    for (int column = first; column < last; ++column)
    {
        const float offset = mAnimationProgress *
                             (SampleAt(mPartialAmplitudes, mPartialPhases, column, step) / normaliser) *
                             static_cast<float>(halfSpan);
        // A value that is not a number draws on the centre line.
        rows.push_back(static_cast<int>((std::isfinite(offset) ? offset : 0.0f) + static_cast<float>(height / 2)));
    }
    return rows;
}

void AdditiveWaveformDisplay::PaintContent(juce::Graphics& g)
{
    // No height at load: no scale, nothing drawn.
    if (mReferenceHeight <= 0)
        return;
    // The clipped columns, with room either side for the line's thickness
    // and the corners its joints reach (three thicknesses at most).
    const juce::Rectangle<int> clip = g.getClipBounds();
    // At scale 2 the margin is 9 columns. The cap at the width is applied before the conversion to
    // int, which keeps the value in range.
    const int margin = static_cast<int>(std::min(std::ceil(4.0f * Scale()), static_cast<float>(getWidth()))) + 1;
    // Clamped here as well as in CurveRows, because the x positions below are counted from this
    // same column.
    const int first = std::max(clip.getX() - margin, 0);
    const std::vector<int> rows = CurveRows(first, clip.getRight() + margin);
    if (rows.empty())
        return;
    AdditiveWaveformScene scene;
    scene.mWidth = getWidth();
    scene.mHeight = getHeight();
    scene.mThickness = Scale();
    scene.mForeground = GetForegroundColour();
    scene.mBackground = GetBackgroundColour();
    // The path starts at the left edge even when only a later strip is drawn. The joining line
    // then ends a margin before the clip, so it does not show.
    scene.mCurve.startNewSubPath(0.0f, 0.5f * static_cast<float>(scene.mHeight));
    for (std::size_t column = 0; column < rows.size(); ++column)
        scene.mCurve.lineTo(static_cast<float>(first + static_cast<int>(column)), static_cast<float>(rows[column]));
    CSingleton<ALookAndFeel>::GetInstance()->DrawAdditiveWaveform(g, scene);
}
} // namespace Quindel::JuceQuindelLib
