/*
 * Draws a time scale and lets the mouse pan and zoom it by changing the component's own position
 * and width. UpdateAfterChildrenLoading records the unzoomed width and the band's share of the
 * height, which zooming, pressing and painting depend on. A press inside the band stores an
 * anchor: a fraction of the content and the parent pixel it lies under. Drags shift that pixel and
 * hand a factor to SetZoom, which resizes the component and places the anchor again.
 */
#include "widgets/sequencer/TimeRuler.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Quindel::JuceQuindelLib
{
using Ground::TruncatedInt;

namespace
{
constexpr const char* kMaxTime = "max_time";
constexpr const char* kRulerHeight = "ruler_height";
constexpr const char* kDefaultZoom = "default_zoom";
constexpr const char* kZoomReset = "zoom_reset";
constexpr const char* kMaxZoom = "max-zoom-factor";
constexpr const char* kTimeRulerPlace = "widgets/TimeRuler";

// In seconds and rising order, since Steps takes the first entry that fits.
constexpr std::array<double, 8> kSteps = {0.125, 0.25, 0.5, 1, 5, 10, 20, 100};
// A step fits when the label's share of the width is below a hundredth of it.
constexpr double kStepShare = 0.01;
constexpr float kZoomPerPixel = 0.01f;
constexpr float kLabelLineHeight = 1.5f;
constexpr float kShortTick = 0.6f;
constexpr int kLabelBuffer = 16;

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}
} // namespace

TimeRuler::TimeRuler(const std::string& name, const Settings& settings)
    : SmartComponent(name), mMaxTime(settings.mMaxTime), mRulerHeight(settings.mRulerHeight),
      mZoomReset(settings.mZoomReset), mDefaultZoom(std::max(settings.mDefaultZoom, 1.0f)), mMaxZoom(settings.mMaxZoom)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

std::unique_ptr<TimeRuler> TimeRuler::Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    if (!reader.Has(kMaxTime))
        throw CException("Time Ruler - undefined max time value", kTimeRulerPlace, __LINE__);
    if (!reader.Has(kRulerHeight))
        throw CException("Time Ruler - undefined ruler height", kTimeRulerPlace, __LINE__);
    Settings settings;
    settings.mMaxTime = ReadFloat(reader.NumberText(kMaxTime));
    settings.mRulerHeight = reader.Truncated(kRulerHeight, Ground::kPixelRange);
    if (reader.Has(kDefaultZoom))
        settings.mDefaultZoom = static_cast<float>(reader.Expression(kDefaultZoom));
    settings.mZoomReset = reader.BoolOr(kZoomReset, false);
    settings.mMaxZoom = reader.TruncatedOr(kMaxZoom, settings.mMaxZoom);
    return std::make_unique<TimeRuler>(name, settings);
}

void TimeRuler::MoveTo(int x)
{
    setTopLeftPosition(x, getY());
}

// With a base width of 800 at zoom 1 and the anchor at pixel 200, fraction 0.25, a factor of 2
// gives a content width of 1600 and x = 200 - 400 = -200. The clamp to -800..0 keeps both ends of
// the content from moving inside the base width.
void TimeRuler::SetZoom(float factor)
{
    const float zoom = factor * mZoom;
    if (zoom > static_cast<float>(mMaxZoom))
        return;
    mZoom = std::max(zoom, 1.0f);
    const int content = TruncatedInt(static_cast<double>(mBaseWidth) * mZoom);
    const int x = TruncatedInt(mAnchorPixel - static_cast<double>(content) * mAnchorFraction);
    SetWidth(content);
    MoveTo(std::clamp(x, std::min(mBaseWidth - content, 0), 0));
}

void TimeRuler::ResetZoom()
{
    // SetZoom multiplies the current zoom, so it has to be 1 for the default to act as an absolute
    // value.
    mZoom = 1.0f;
    SetZoom(mDefaultZoom);
    MoveTo(0);
    mAnchorPixel = 0;
    mAnchorFraction = 0.0f;
}

void TimeRuler::UpdateAfterChildrenLoading()
{
    // The band is kept as a share so that it grows with the component: a ruler height of 50 in 200
    // pixels gives 0.25, and at a height of 400 the band is 100.
    mBaseWidth = getWidth();
    mLastHeight = getHeight();
    // Without a height at load there is no band to draw or to press.
    mBandRatio = getHeight() > 0 ? static_cast<float>(mRulerHeight) / static_cast<float>(getHeight()) : 0.0f;
    ResetZoom();
}

void TimeRuler::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // Zooming changes only the width, so an unchanged height leaves the base width alone;
    // otherwise a zoomed width would be taken for the unzoomed one.
    if (getHeight() == mLastHeight)
        return;
    // A change of resolution: the new size is the unzoomed one.
    mLastHeight = getHeight();
    mBaseWidth = getWidth();
    const float zoom = mZoom;
    // Back to 1 first, so that SetZoom applies the old zoom once to the new base width.
    mZoom = 1.0f;
    SetZoom(zoom);
}

void TimeRuler::mouseDown(const juce::MouseEvent& event)
{
    if (event.y >= TruncatedInt(static_cast<double>(getHeight()) * mBandRatio))
        return;
    mDragging = true;
    // In the parent's coordinates, because the component itself moves and grows during the drag.
    mAnchorPixel = event.x + getX();
    mAnchorFraction = static_cast<float>(event.x) / static_cast<float>(std::max(getWidth(), 1));
    mLastScreenX = event.getScreenX();
    mLastY = event.y;
}

void TimeRuler::mouseDrag(const juce::MouseEvent& event)
{
    if (!mDragging)
        return;
    // Measured on the screen, as moving the component changes event.x even under a still pointer.
    const int dx = event.getScreenX() - mLastScreenX;
    mLastScreenX = event.getScreenX();
    MoveTo(std::clamp(getX() + dx, std::min(mBaseWidth - getWidth(), 0), 0));
    mAnchorPixel += dx;
    const int dy = event.y - mLastY;
    mLastY = event.y;
    // Ten pixels down multiply the zoom by 1.1, ten up by 0.9. A purely sideways drag passes 1,
    // which still places the anchor under its shifted pixel.
    SetZoom(1.0f + static_cast<float>(dy) * kZoomPerPixel);
}

void TimeRuler::mouseUp(const juce::MouseEvent&)
{
    mDragging = false;
}

void TimeRuler::mouseDoubleClick(const juce::MouseEvent&)
{
    if (mZoomReset)
        ResetZoom();
}

// A width of zero would divide by zero, so the label width then serves as the share itself.
std::pair<double, double> TimeRuler::Steps(int labelWidth, int width)
{
    // The whole-number share, as the scale has always measured it.
    const int share = width > 0 ? labelWidth / width : labelWidth;
    for (std::size_t index = 0; index < kSteps.size(); ++index)
        if (share < kSteps[index] * kStepShare)
            // After the last entry its label step is the entry itself.
            return {kSteps[index], kSteps[std::min(index + 1, kSteps.size() - 1)]};
    return {1.0, 1.0};
}

std::string TimeRuler::LabelText(double seconds)
{
    char text[kLabelBuffer];
    // 3 gives "3", 0.5 gives "0.50" and 0.125 gives "0.125".
    const char* format = std::fmod(seconds, 1.0) == 0.0 ? "%.f" : std::fmod(seconds, 0.25) == 0.0 ? "%.2f" : "%.3f";
    std::snprintf(text, sizeof(text), format, seconds);
    return text;
}

void TimeRuler::PaintContent(juce::Graphics& g)
{
    const int width = getWidth();
    const int band = TruncatedInt(static_cast<double>(getHeight()) * mBandRatio);
    if (band <= 0)
        return;
    const juce::Font font = GetFont();
    const int labelHeight = TruncatedInt(font.getHeight() * kLabelLineHeight);
    ALookAndFeel& look = Look();
    look.FillMeterArea(g, {0, 0, width, band}, GetBackgroundColour());
    // An endless ruler has no scale.
    if (!(mMaxTime >= 0.0f) || std::isinf(mMaxTime))
        return;
    // The end of the scale serves as the measure for all labels, so they share one width.
    const int labelWidth = font.getStringWidth(juce::String(mMaxTime + 0.5f));
    const auto [tick, labelStep] = Steps(labelWidth, width);
    const double pixelsPerSecond = static_cast<double>(width) / mMaxTime;
    const double tickPixels = tick * pixelsPerSecond;
    // At 800 pixels for 10 seconds a tick step of 0.125 is 10 pixels wide; a label of 40 pixels is
    // wider, so only multiples of the label step get text.
    const bool crowded = labelWidth > tickPixels;
    // One tick at most per pixel column: from each column on, the first tick
    // at or right of it, so that a paint costs the ruler's width at most.
    for (int column = 0; column <= width;)
    {
        // With ticks 0.1 pixel apart, column 1 leads straight to tick 10, passing over the nine
        // that fall into column 0.
        double index = std::ceil(column / tickPixels);
        // The quotient's rounding may land one tick off the first one.
        if (index > 0.0 && TruncatedInt((index - 1.0) * tick * pixelsPerSecond) >= column)
            index -= 1.0;
        else if (TruncatedInt(index * tick * pixelsPerSecond) < column)
            index += 1.0;
        // Multiplied afresh from the tick's number, so no rounding error builds up along the
        // scale.
        const double seconds = index * tick;
        if (!(seconds <= mMaxTime))
            break;
        const int x = TruncatedInt(seconds * pixelsPerSecond);
        column = std::max(column + 1, x + 1);
        // The exact comparison with zero works because the fractional steps are powers of two,
        // which a double holds exactly.
        if (!crowded || std::fmod(seconds, labelStep) == 0.0)
        {
            // Centred on the tick and placed below it: in a band of 40 the labelled tick is 10
            // pixels high, an unlabelled one 6.
            look.DrawRulerLabel(g, LabelText(seconds), font, GetTextColour(),
                                {x - labelWidth / 2, band / 4, labelWidth, labelHeight});
            look.FillMeterArea(g, {x, 0, 1, band / 4}, GetTextColour());
        }
        else
            look.FillMeterArea(g, {x, 0, 1, TruncatedInt(band / 4 * kShortTick)}, GetTextColour());
    }
}
} // namespace Quindel::JuceQuindelLib
