// The step sequencer's drawing: the axis labels, the step columns with their
// bars, the header cells with the step numbers, the centre line, the length
// outline and the playing step's trail.
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/sequencer/StepSequencer.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kStepSequencerLabelGap = 3;
constexpr double kStepSequencerNumberShare = 0.45;
constexpr float kStepSequencerCurrentAlpha = 0.75f;
constexpr float kStepSequencerTrailAlpha = 0.3f;
constexpr float kStepSequencerTrailSteps = 5.0f;
constexpr int kStepSequencerTrailFromMargin = 4;
constexpr int kStepSequencerOutline = 2;
constexpr int kStepSequencerCentreLine = 2;

ALookAndFeel& StepSequencerLook()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}
} // namespace

// Paints back to front: the columns and headers first, then the centre line and the length outline
// over them. The axis labels sit in the left margin, so their size follows mMargin.
void StepSequencer::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = StepSequencerLook();
    const int width = getWidth();
    const int height = getHeight();
    const int labelHeight = mMargin * 2 / 3;
    const juce::Font labelFont = GetFont().withHeight(static_cast<float>(labelHeight));
    const int labelWidth = mMargin - kStepSequencerLabelGap;
    const auto right = juce::Justification::centredRight;
    look.DrawSliderText(g, "+1", labelFont, GetTextColour(), {0, mTopBand, labelWidth, labelHeight}, right, false);
    look.DrawSliderText(g, "0", labelFont, GetTextColour(),
                        {0, mTopBand + (height - mTopBand - labelHeight) / 2, labelWidth, labelHeight}, right, false);
    look.DrawSliderText(g, "-1", labelFont, GetTextColour(), {0, height - labelHeight, labelWidth, labelHeight}, right,
                        false);
    // Rising order matters: the playing step's trail reaches back over earlier columns, which
    // would cover it if they were filled later.
    for (int step = 0; step < mStepCount; ++step)
    {
        DrawStep(g, step);
        DrawStepHeader(g, step);
    }
    look.FillMeterArea(g, {mMargin + 1, mTopBand + (height - mTopBand) / 2, width - mMargin, kStepSequencerCentreLine},
                       mCurrentColour);
    // mLastStep is an index, hence the + 1: a last step of 7 outlines eight header cells.
    look.DrawStepOutline(g,
                         {mMargin, 0, static_cast<int>(static_cast<float>(mLastStep + 1) * mStepWidth), mHeaderHeight},
                         kStepSequencerOutline, mCurrentColour);
}

// Steps beyond the length get only their background, even when one of them is the playing step.
void StepSequencer::DrawStep(juce::Graphics& g, int step)
{
    ALookAndFeel& look = StepSequencerLook();
    look.FillMeterArea(g, CellBounds(step), mStepBackgroundColour);
    if (step > mLastStep)
        return;
    const juce::Rectangle<int> bar = BarBounds(step);
    look.FillMeterArea(g, bar, mAccents[static_cast<std::size_t>(step)] != 0 ? mAccentColour : mOffColour);
    if (step != mCurrentStep)
        return;
    // Partly transparent, so the accent or plain colour below still shows through the playing bar.
    look.FillMeterArea(g, bar, mCurrentColour.withAlpha(kStepSequencerCurrentAlpha));
    look.DrawStepOutline(g, bar, kStepSequencerOutline, mCurrentColour);
    DrawCurrentTrail(g, bar.getRight(), step);
}

void StepSequencer::DrawCurrentTrail(juce::Graphics& g, int x, int step)
{
    // The trail reaches five step widths back from the bar's right edge. At a step width of 24 and
    // a margin of 16, the bar of step 6 ends at 184 and its trail starts at 64. For step 2 the
    // start is -32, so the rectangle is cut at the margin, while the uncut start still goes to
    // FillStepTrail as its own argument.
    const float from = static_cast<float>(x) - kStepSequencerTrailSteps * mStepWidth;
    // The first steps' trail starts at the margin.
    const float left = step > kStepSequencerTrailFromMargin ? from : static_cast<float>(mMargin);
    const auto top = static_cast<float>(mTopBand);
    StepSequencerLook().FillStepTrail(g,
                                      {left, top, static_cast<float>(x) - left, static_cast<float>(getHeight()) - top},
                                      from, mCurrentColour.withAlpha(kStepSequencerTrailAlpha));
}

// Unlike the column, the header marks the playing step beyond the length too.
void StepSequencer::DrawStepHeader(juce::Graphics& g, int step)
{
    ALookAndFeel& look = StepSequencerLook();
    const juce::Rectangle<int> column = CellBounds(step);
    const juce::Rectangle<int> cell(column.getX(), 0, column.getWidth(), mHeaderHeight);
    look.FillMeterArea(g, cell, mOffColour);
    // One pixel wider than the cell, which closes the gap between columns into an unbroken strip.
    if (step <= mLastStep)
        look.FillMeterArea(g, cell.withWidth(cell.getWidth() + 1), mLengthColour);
    const bool current = step == mCurrentStep;
    if (current)
    {
        look.FillMeterArea(g, cell, mCurrentColour.withAlpha(kStepSequencerCurrentAlpha));
        look.DrawStepOutline(g, cell, kStepSequencerOutline, mCurrentColour);
    }
    // Cut to whole pixels: a top band of 28 gives a font height of 12.
    const juce::Font font =
        GetFont().withHeight(static_cast<float>(static_cast<int>(mTopBand * kStepSequencerNumberShare)));
    look.DrawSliderText(g, std::to_string(step + 1), font, current ? mCurrentTextColour : GetTextColour(), cell,
                        juce::Justification::centred, false);
}
} // namespace Quindel::JuceQuindelLib
