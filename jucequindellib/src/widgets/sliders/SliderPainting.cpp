// The slider's drawing in each style, its hit test and its size from its image.
#include "widgets/sliders/Slider.h"

#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
using Ground::kNoColour;
using Ground::TruncatedInt;

namespace
{
// The opacity a ghost is drawn at.
constexpr float kGhostAlpha = 0.5f;
// How far contrasting() moves a ghost bar's colour towards black or white, so that it still shows
// where it lies on a bar of the same colour.
constexpr float kGhostContrast = 0.1f;
// Pixels whose alpha is above this answer the hit test.
constexpr int kHitAlpha = 63;
// Plain drawing at full opacity.
const juce::Colour kOpaque = juce::Colours::black;

ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}

// Widening to double is exact, so the conversion to pixels adds no rounding error of its own.
int Trunc(float value)
{
    return TruncatedInt(static_cast<double>(value));
}
} // namespace

// Reads the position once and hands it on, so the bar and the cursor of a combined style agree
// within one paint.
void Slider::PaintContent(juce::Graphics& g)
{
    const float position = GetPosition();
    switch (mStyle)
    {
    case kVerticalFader:
    case kHorizontalFader: DrawCursor(g, position); break;
    case kVerticalBar: PaintVerticalBar(g, position); break;
    case kVerticalFaderAndBar:
        // The bar goes first: the cursor has to lie on top of it.
        PaintVerticalBar(g, position);
        DrawCursor(g, position);
        break;
    case kHorizontalBar: PaintHorizontalBar(g, position); break;
    case kHorizontalFaderAndBar:
        PaintHorizontalBar(g, position);
        DrawCursor(g, position);
        break;
    case kDraggableText: PaintText(g); break;
    case kDraggableIcon: PaintIcon(g, position); break;
    case kRotaryKnob:
    default: DrawImageStrip(g, kImageKey); break;
    }
}

// Gives an invalid image when there is no such frame. Callers have to test isValid():
// DrawImageStrip() then falls back to the vector bar, and hitTest() takes the whole rectangle.
juce::Image Slider::GetStripFrame(const std::string& attributeName, int number)
{
    if (mImageCount >= 2)
        return GetImageFromStrip(attributeName, number);
    // A single image counts as a strip whose one frame is number 1; asking it for frame 2 gives
    // the invalid image.
    if (mImageCount == 1 && number == 1)
        if (const juce::Image* image = GetImage(attributeName))
            return *image;
    return {};
}

// Builds the picture in layers, each drawn over the ones before: frame, MIDI overlay, ghost, hover
// colour, foreground colour, disabled colour. Reordering the calls changes which colour wins.
void Slider::DrawImageStrip(juce::Graphics& g, const std::string& attributeName)
{
    const juce::Image frame = GetStripFrame(attributeName, mStripFrameNumber);
    if (!frame.isValid())
    {
        PaintVectorBar(g, GetPosition());
        return;
    }
    ALookAndFeel& look = Look();
    const juce::Rectangle<int> area = getLocalBounds();
    look.DrawSliderImage(g, frame, area, kOpaque, false);
    // The overlay is drawn in the colour that SetMidiOverlayColour() leaves in the graphics
    // context, so nothing may set another colour between the two calls.
    if (SetMidiOverlayColour(*this, g))
        look.DrawSliderImageInCurrentColour(g, frame, area);
    // A negative ghost position means that there is no ghost. The ghost has its own frame number,
    // so it can show another frame than the value does.
    if (mShowGhost && mGhostPosition >= 0.0f)
    {
        const juce::Image ghost = GetStripFrame(attributeName, mGhostFrameNumber);
        if (ghost.isValid())
            look.DrawSliderImage(g, ghost, area, GetBackgroundColour().withAlpha(kGhostAlpha), false);
    }
    const bool enabled = isEnabled();
    if (enabled && IsHovered() && mHoverColour.getAlpha() != 0)
        look.DrawSliderImage(g, frame, area, mHoverColour, true);
    look.DrawSliderImage(g, frame, area, GetForegroundColour(), true);
    if (!enabled && mDisableColour.getAlpha() != 0)
        look.DrawSliderImage(g, frame, area, mDisableColour, true);
}

// Fills the span between the value and the origin. y grows downwards, so the position is flipped
// while mOrigin is a fraction measured from the top. At height 200, position 0.75 and origin 0.5,
// the value lies at y 50 and the origin at y 100, which gives a segment from 50 to 100.
void Slider::PaintVectorBar(juce::Graphics& g, float position)
{
    const int height = getHeight();
    const int valueY = Trunc((1.0f - position) * static_cast<float>(height));
    const int originY = Trunc(static_cast<float>(height) * mOrigin);
    // The value may lie on either side of the origin, hence the smaller y and the absolute
    // distance. The minimum of 1 keeps a line in view when both meet, as at position 0.5 with
    // origin 0.5.
    const juce::Rectangle<int> segment(0, std::min(valueY, originY), getWidth(),
                                       std::max(1, std::abs(valueY - originY)));
    ALookAndFeel& look = Look();
    look.FillSliderArea(g, segment, GetBackgroundColour());
    const juce::Colour foreground = GetForegroundColour();
    if (foreground != kNoColour)
    {
        // The gradient gets both ends as they are, value first, because the sorted segment no
        // longer tells which end is the value.
        if (HasGradient())
            look.FillSliderGradient(g, segment, foreground, valueY, originY);
        else
            look.FillSliderArea(g, segment, foreground);
    }
    DrawBorder(g);
}

// Moves one image along the slider. This needs a plain image with mImageCount at 0; with a strip,
// or without a usable image, DrawImageStrip() takes over and shows the frame of mStripFrameNumber
// instead.
void Slider::DrawCursor(juce::Graphics& g, float position)
{
    const juce::Image* image = GetImage(kImageKey);
    // The image's width and height are divisors below, so an empty image has to leave here.
    if (mImageCount >= 1 || image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0)
    {
        DrawImageStrip(g, kImageKey);
        return;
    }
    // 64-bit values keep the products of image size and slider size below from overflowing int.
    const std::int64_t width = getWidth();
    const std::int64_t height = getHeight();
    juce::Rectangle<int> area;
    juce::Rectangle<int> ghostArea;
    if (!IsHorizontal())
    {
        // The image is scaled to the slider's width and keeps its proportions; what is left of the
        // height is the cursor's travel. A 40 x 20 image in a slider of 80 x 200 becomes 40 high
        // with a travel of 160, so position 0.25 puts its top at 160 * 0.75 = 120.
        const auto cursorHeight = static_cast<int>(image->getHeight() * width / image->getWidth());
        const int travel = static_cast<int>(height) - cursorHeight;
        // A shift makes the cursor drift sideways as it climbs. It is narrowed by the shift so
        // that it stays within the width: a scaled shift of 10 in a width of 80 gives a cursor 70
        // wide, whose x goes from 0 at the bottom to 10 at the top, or from 10 to 0 if mShift is
        // negative.
        const int shift = std::abs(Trunc(static_cast<float>(mShift) * HeightScale()));
        int x = 0;
        if (mShift > 0)
            x = Trunc(static_cast<float>(shift) * position);
        else if (mShift < 0)
            x = Trunc(static_cast<float>(shift) * (1.0f - position));
        area = {x, Trunc(static_cast<float>(travel) * (1.0f - position)), static_cast<int>(width) - shift,
                cursorHeight};
        ghostArea = area.withY(Trunc(static_cast<float>(travel) * (1.0f - mGhostPosition)));
    }
    else
    {
        // The same with the axes swapped: the image is scaled to the slider's height. x grows with
        // the position, so nothing is flipped, and mShift plays no part.
        const auto cursorWidth = static_cast<int>(image->getWidth() * height / image->getHeight());
        const int travel = static_cast<int>(width) - cursorWidth;
        area = {Trunc(static_cast<float>(travel) * position), 0, cursorWidth, static_cast<int>(height)};
        ghostArea = area.withX(Trunc(static_cast<float>(travel) * mGhostPosition));
    }
    ALookAndFeel& look = Look();
    look.DrawSliderImage(g, *image, area, kOpaque, false);
    if (SetMidiOverlayColour(*this, g))
        look.DrawSliderImageInCurrentColour(g, *image, area);
    // A ghost at the cursor's own position is left out, as it would just cover the cursor.
    if (mShowGhost && mGhostPosition >= 0.0f && mGhostPosition != position)
        look.DrawSliderImage(g, *image, ghostArea, GetBackgroundColour().withAlpha(kGhostAlpha), false);
    if (isEnabled() && IsHovered() && mHoverColour.getAlpha() != 0)
        look.DrawSliderImage(g, *image, area, mHoverColour, true);
}

// Returns the bar's thickness and its offset from the edge, in that order. Rounding up keeps a
// thin bar at one pixel or more: 20 * 0.25 gives 5, and the offset (20 - 5) / 2 truncates to 7,
// leaving 7 pixels before the bar and 8 after it.
std::pair<int, int> Slider::BarAcross(int crossSize) const
{
    if (mInnerWidth >= 1.0f)
        return {crossSize, 0};
    const int thickness = Trunc(std::ceil(static_cast<float>(crossSize) * mInnerWidth));
    return {thickness, (crossSize - thickness) / 2};
}

// Draws the track over the full height, then the bar from the bottom edge up to the value. mOrigin
// is not used here.
void Slider::PaintVerticalBar(juce::Graphics& g, float position)
{
    const int height = getHeight();
    const auto [thickness, left] = BarAcross(getWidth());
    ALookAndFeel& look = Look();
    // Puts the context's colour back at the end, as DrawCursor() may go on drawing with the same
    // context.
    const juce::Graphics::ScopedSaveState state(g);
    look.FillSliderArea(g, {left, 0, thickness, height}, GetBackgroundColour());
    const int valueHeight = Trunc(static_cast<float>(height) * position);
    // Taken from the truncated height rather than computed from the position, so the bar ends
    // exactly on the bottom edge: 101 * 0.5 gives 50 and a top of 51.
    const int top = height - valueHeight;
    const juce::Rectangle<int> bar(left, top, thickness, valueHeight);
    const juce::Image* image = GetImage(kImageKey);
    // In the combined style the image belongs to the cursor, so the bar stays a plain fill.
    if (image == nullptr || mStyle == kVerticalFaderAndBar)
    {
        look.FillSliderArea(g, bar, GetForegroundColour());
        if (SetMidiOverlayColour(*this, g))
            look.FillSliderAreaInCurrentColour(g, bar);
        if (mStyle == kVerticalBar && mShowGhost && mGhostPosition >= 0.0f && mGhostPosition != position)
        {
            const int ghostHeight = Trunc(static_cast<float>(height) * mGhostPosition);
            const int ghostTop = height - ghostHeight;
            // A ghost above the value covers just the gap between the two; one below it lies over
            // the lower part of the bar. At height 100 with the value at 0.25 and the ghost at
            // 0.75, it spans y 25 to 75. With the two swapped, it spans 75 to 100.
            const juce::Rectangle<int> ghost = ghostTop <= top
                                                   ? juce::Rectangle<int>(left, ghostTop, thickness, top - ghostTop)
                                                   : juce::Rectangle<int>(left, ghostTop, thickness, ghostHeight);
            look.FillSliderArea(g, ghost, GetForegroundColour().withAlpha(kGhostAlpha).contrasting(kGhostContrast));
        }
    }
    else if (mStyle == kVerticalBar)
    {
        look.DrawSliderImage(g, *image, bar, kOpaque, false);
        if (SetMidiOverlayColour(*this, g))
            look.DrawSliderImageInCurrentColour(g, *image, bar);
    }
}

// Draws the track over the full width, then a plain bar between origin and value. At width 200,
// origin 0.5 and position 0.25, the bar starts at x 50 and is 50 long.
void Slider::PaintHorizontalBar(juce::Graphics& g, float position)
{
    const int width = getWidth();
    const auto [thickness, top] = BarAcross(getHeight());
    ALookAndFeel& look = Look();
    const juce::Graphics::ScopedSaveState state(g);
    look.FillSliderArea(g, {0, top, width, thickness}, GetBackgroundColour());
    const int valueX = Trunc(static_cast<float>(width) * position);
    const int originX = Trunc(static_cast<float>(width) * mOrigin);
    const int length = std::abs(valueX - originX);
    const juce::Image* image = GetImage(kImageKey);
    // As in the vertical bar, the combined style keeps the image for the cursor.
    if (image == nullptr || mStyle == kHorizontalFaderAndBar)
    {
        const juce::Rectangle<int> bar(std::min(valueX, originX), top, length, thickness);
        look.FillSliderArea(g, bar, GetForegroundColour());
        if (SetMidiOverlayColour(*this, g))
            look.FillSliderAreaInCurrentColour(g, bar);
        if (mStyle == kHorizontalBar && mShowGhost && mGhostPosition >= 0.0f && mGhostPosition != position)
        {
            const int ghostWidth = Trunc(static_cast<float>(width) * mGhostPosition);
            const juce::Rectangle<int> ghost = ghostWidth < length
                                                   ? juce::Rectangle<int>(0, top, ghostWidth, thickness)
                                                   : juce::Rectangle<int>(length, top, ghostWidth - length, thickness);
            look.FillSliderArea(g, ghost, GetForegroundColour().withAlpha(kGhostAlpha).contrasting(kGhostContrast));
        }
    }
    else if (mStyle == kHorizontalBar)
    {
        // An image bar runs from the left edge to the value, whatever mOrigin is.
        const juce::Rectangle<int> bar(0, top, valueX, thickness);
        look.DrawSliderImage(g, *image, bar, kOpaque, false);
        if (SetMidiOverlayColour(*this, g))
            look.DrawSliderImageInCurrentColour(g, *image, bar);
    }
}

// A negative mStepCount shows the formatted parameter value, any other the slider's text. The MIDI
// overlay is filled last, over the text and the whole area.
void Slider::PaintText(juce::Graphics& g)
{
    DrawBackground(g, false, kNoColour);
    const std::string text = mStepCount < 0.0f ? FormatValue(0) : GetText();
    ALookAndFeel& look = Look();
    look.DrawSliderText(g, text, GetFont(), GetTextColour(), getLocalBounds(), GetJustification(), true);
    if (SetMidiOverlayColour(*this, g))
        look.FillSliderAreaInCurrentColour(g, getLocalBounds());
}

// Draws a bar between origin and value as PaintVectorBar() does, but as wide as BarAcross()
// allows, then a text box centred on the value's height. At height 100, position 0.75 and font
// height 20, the value lies at y 25 and the box spans 15 to 35.
void Slider::PaintIcon(juce::Graphics& g, float position)
{
    const int width = getWidth();
    const int height = getHeight();
    const juce::Font font = GetFont();
    const float fontHeight = font.getHeight();
    const int valueY = Trunc((1.0f - position) * static_cast<float>(height));
    const int originY = Trunc(static_cast<float>(height) * mOrigin);
    const auto [thickness, left] = BarAcross(width);
    ALookAndFeel& look = Look();
    look.FillSliderArea(g, getLocalBounds(), GetBackgroundColour());
    if (GetForegroundColour() != kNoColour)
        look.FillSliderArea(g, {left, std::min(valueY, originY), thickness, std::max(1, std::abs(valueY - originY))},
                            GetForegroundColour());
    // The glyph rides on the value line.
    const juce::Rectangle<int> glyph(0, valueY - Trunc(fontHeight * 0.5f), std::min(width, height), Trunc(fontHeight));
    look.DrawSliderText(g, GetText(), font, GetTextColour(), glyph, GetJustification(), false);
}

// Lets clicks pass through the transparent parts of the frame now shown, so the clickable shape
// can change with the value. Other styles, and sliders without a frame to test, take the whole
// rectangle.
bool Slider::hitTest(int x, int y)
{
    if (!mAlphaHitTest || (mStyle != kRotaryKnob && mStyle != kVerticalFader))
        return true;
    const juce::Image frame = GetStripFrame(kImageKey, mStripFrameNumber);
    if (!frame.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return true;
    // Scales from slider pixels to frame pixels: x 25 in a slider 50 wide reads column 50 of a
    // frame 100 wide. An x below the slider's width gives a column below the frame's width, and
    // the 64-bit product cannot overflow.
    const auto pixelX = static_cast<int>(static_cast<std::int64_t>(x) * frame.getWidth() / getWidth());
    const auto pixelY = static_cast<int>(static_cast<std::int64_t>(y) * frame.getHeight() / getHeight());
    return frame.getPixelAt(pixelX, pixelY).getAlpha() > kHitAlpha;
}

// Fills in just the dimensions that are still 0. A slider 80 wide without a height takes a height
// of 20 from a 40 x 20 image and stays 80 wide, so proportions are not kept.
void Slider::SetSizeFromImage(const std::string& attributeName)
{
    juce::Image image;
    // For a strip, the size is that of one frame, not of the whole strip image.
    if (mImageCount > 1)
        image = GetStripFrame(attributeName, mStripFrameNumber);
    else if (const juce::Image* single = GetImage(attributeName))
        image = *single;
    if (!image.isValid())
        return;
    setSize(getWidth() > 0 ? getWidth() : image.getWidth(), getHeight() > 0 ? getHeight() : image.getHeight());
}
} // namespace Quindel::JuceQuindelLib
