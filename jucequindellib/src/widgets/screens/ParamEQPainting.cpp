// The equaliser's grid, frame, curve, area and handles.
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/screens/ParamEQ.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kLabelHeight = 8;
constexpr float kLabelFontHeight = 8.0f;
constexpr int kLastLabelShift = 12;
constexpr int kFirstLabelShift = 3;
constexpr int kLevelLabelInset = 4;
constexpr int kBandLabelHeight = 10;
constexpr int kBandLabelGap = 2;
constexpr float kGridLineThickness = 1.0f;
constexpr float kFrameCorner = 4.0f;
constexpr float kFrameThickness = 2.0f;
constexpr float kCurveThickness = 3.0f;
constexpr float kParamEQPaintingGlowWidth = 30.0f;
} // namespace

// Works out the grid from the current size and the mapping in mResponse, so PaintContent asks for
// it again at each paint. The frequency pass runs from 0 to mFrequencyLines inclusive: both ends
// give a label only and the steps between give a line and a label, so 11 yields 10 vertical lines
// and 12 labels. Both line counts must be at least 1, because each is used as a divisor.
EqGrid ParamEQ::GetGrid() const
{
    EqGrid grid;
    const EqResponse& response = mResponse;
    const int width = getWidth();
    const int height = getHeight();
    const int minFrequency = mAttributes.mMinFrequency;
    const int maxFrequency = mAttributes.mMaxFrequency;
    const double ratio = response.RangeRatio();
    const int labelWidth = mLeft - 2;
    const int labelY = height - kLabelHeight;
    const int lines = mAttributes.mFrequencyLines;
    for (int i = 0; i <= lines; ++i)
    {
        // Equal steps in the exponent give equal ratios between neighbours. With a minimum of 20,
        // a ratio of 1000 and 3 lines, the steps fall at 20, 200, 2000 and 20000.
        const double frequency = minFrequency * std::pow(10.0, i * std::log10(ratio) / lines);
        const int x = response.FrequencyToX(frequency);
        if (i == 0)
            grid.mLabels.push_back({FormatGridLabel(frequency) + "Hz", {x - labelWidth / 2, labelY, labelWidth, 8}});
        else if (i == lines)
            grid.mLabels.push_back({FormatGridLabel(maxFrequency),
                                    {x - labelWidth / 2 - kLastLabelShift, labelY, mRight + labelWidth, 8}});
        else
        {
            // Stops at the bottom margin, height - mBottom, which leaves the label row at the foot
            // of the view free.
            grid.mLines.push_back({juce::Line<float>(static_cast<float>(x), static_cast<float>(mTop),
                                                     static_cast<float>(x), static_cast<float>(height - mBottom)),
                                   false});
            grid.mLabels.push_back(
                {FormatGridLabel(frequency), {x - kFirstLabelShift - labelWidth / 2, labelY, labelWidth, 8}});
        }
    }

    const int levels = mAttributes.mLevelLines;
    const int step = EqResponse::kLevelHalfRange / levels;
    const double plotHeight = height - mBottom - mTop;
    // Ends the level lines at the maximum frequency's share of the logarithmic width, less one
    // pixel. If the ratio equals maximum over minimum, the share is 1 and the lines end at width -
    // mRight - 1.
    const int lineEnd = static_cast<int>(std::floor(
                            mLeft + (width - mLeft - mRight) *
                                        std::log(static_cast<double>(maxFrequency) / minFrequency) / std::log(ratio))) -
                        1;
    for (int i = -levels; i <= levels; ++i)
    {
        // Pixel y grows downwards, so higher levels subtract more. With height 200, mBottom 20 and
        // mTop 10, the plot is 170 high and level 0 lands at 180 - 85 = 95.
        const int y =
            static_cast<int>(std::floor((height - mBottom) - (i * step + EqResponse::kLevelHalfRange) * plotHeight /
                                                                 (2.0 * EqResponse::kLevelHalfRange)));
        // The outermost levels get a label but no line. Level 0 is marked as the main line, which
        // PaintContent draws in the full colour instead of the grid colour.
        if (i > -levels && i < levels)
            grid.mLines.push_back({juce::Line<float>(static_cast<float>(mLeft), static_cast<float>(y),
                                                     static_cast<float>(lineEnd), static_cast<float>(y)),
                                   i == 0});
        // Lifting the box by 4, half the label height of 8, centres the text vertically on its
        // level.
        grid.mLabels.push_back({FormatGridLabel(i * static_cast<double>(EqResponse::kLevelHalfRange) / levels) + " db",
                                {0, y - kLevelLabelInset, mLeft - kLevelLabelInset, kLabelHeight}});
    }
    return grid;
}

// Paints back to front: grid and frame, then the curve, the area over it and the handles on top.
// The early return also protects the divisions by mReferenceHeight here and in PaintHandles.
void ParamEQ::PaintContent(juce::Graphics& g)
{
    // Every size below scales with the height the builder left.
    if (mReferenceHeight <= 0)
        return;
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // A reference height of 200 and a current height of 300 give 1.5, so the curve is 4.5 thick
    // and its glow 45 wide. Grid lines, label text and the frame keep their fixed sizes.
    const float scale = static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight);
    const juce::Colour colour = mAttributes.mColour;
    const float plotWidth = static_cast<float>(mResponse.FrequencyToX(mAttributes.mMaxFrequency) - mLeft) - 0.5f;
    if (mAttributes.mDrawGrid)
    {
        const EqGrid grid = GetGrid();
        for (const EqGridLine& line : grid.mLines)
            look.DrawScreenLine(g, line.mLine, kGridLineThickness, line.mMain ? colour : mGridColour);
        for (const EqGridLabel& label : grid.mLabels)
            look.DrawScreenText(g, label.mText, kLabelFontHeight, colour, label.mBox, juce::Justification::centred,
                                false);
        look.DrawScreenFrame(g,
                             juce::Rectangle<float>(static_cast<float>(mLeft), static_cast<float>(mTop),
                                                    plotWidth - 1.0f, PlotHeight() - 1.0f),
                             kFrameCorner, kFrameThickness, colour);
    }
    if (mAttributes.mDrawGlow)
        look.DrawGlow(g, mCurve, kCurveThickness * scale, kParamEQPaintingGlowWidth * scale, colour);
    else
        look.StrokeScreenPath(g, mCurve, kCurveThickness * scale, colour);
    look.FillEqualiserArea(g, mArea, GetForegroundColour(), static_cast<float>(getHeight()));
    PaintHandles(g);
}

void ParamEQ::PaintHandles(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // Without a handle image height the pointer stays null, and each band falls back to a dot with
    // its number.
    const juce::Image* image = mHandleImageHeight > 0 ? GetImage("pin-image") : nullptr;
    const int size = mAttributes.mPointSize;
    const int plotHeight = getHeight() - mBottom - mTop;
    for (int band = 1; band <= EqResponse::kBandCount; ++band)
    {
        // Bands count from 1 here, while the band arrays and BandToX count from 0.
        const std::size_t b = static_cast<std::size_t>(band - 1);
        if (mBands.mEnabled[b] == 0)
            continue;
        // Gain runs upwards: 1 sits at the top margin and 0 at the bottom of the plot. With a plot
        // height of 170 and mTop 10, a gain of 0.75 gives 42.5, cut to 42, so y is 52.
        const int x = mResponse.BandToX(mBands.mFrequency[b], band - 1);
        // Far-off values are pinned well outside the view before the cast.
        const float offset = juce::jlimit(-1.0e6f, 1.0e6f, (1.0f - mBands.mGain[b]) * static_cast<float>(plotHeight));
        const int y = static_cast<int>(offset) + mTop;
        if (image != nullptr)
        {
            // Multiplying before dividing keeps the fraction in whole numbers: 24 * 300 / 200 is
            // 36, whereas dividing first would leave 24.
            const int side = mHandleImageHeight * getHeight() / mReferenceHeight;
            look.DrawScreenImage(g, *image, {x - side / 2, y - side / 2, side, side});
            continue;
        }
        look.FillScreenDot(g,
                           juce::Rectangle<float>(static_cast<float>(x - size / 2), static_cast<float>(y - size / 2),
                                                  static_cast<float>(size), static_cast<float>(size)),
                           mAttributes.mColour);
        // Reached only for dots, since the image branch has already moved on to the next band.
        // With size 10 and y 52, the number's box starts at 59, two pixels below the dot.
        look.DrawScreenText(g, std::to_string(band), kLabelFontHeight, mAttributes.mColour,
                            {x - size / 2, y + size / 2 + kBandLabelGap, size, kBandLabelHeight},
                            juce::Justification::centred, true);
    }
}
} // namespace Quindel::JuceQuindelLib
