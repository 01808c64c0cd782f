// The look's drawing of the envelope editors: draggable points, the ADSR
// envelope in its four looks, gradient fills, handles, segments, the grid,
// the play cursor and the bend handles.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kALookAndFeelEnvelopesPointInset = 0.3f;
// A point 26 wide gets an outline of 1, and the outline grows in step with the width.
constexpr float kPointThicknessShare = 1.0f / 26.0f;
constexpr float kInactiveAlpha = 0.3f;
// Fixed units, unlike the point's inset, which is a share of its width.
constexpr float kRingInset = 3.0f;
constexpr float kRingThickness = 0.8f;

const juce::Colour kPointColour(0xffffffff);
const juce::Colour kAdsrBackgroundLine(0xff6551d0);
const juce::Colour kAdsrHighlight(0xff00a8ff);
constexpr float kAdsrGlowLine = 4.0f;
constexpr float kAdsrGlowWidth = 32.0f;

const juce::Colour kGridColour(0xff737373);
const juce::Colour kCursorColour(0xff7f0000);
constexpr float kGridThickness = 1.0f;
constexpr float kBendHandleBrightening = 0.4f;

// Line thickness, line colour and fill colour of one status.
struct AdsrLook
{
    float mThickness;
    juce::Colour mLine;
    juce::Colour mFill;
};

// Statuses 1 and 3 take their colours from the foreground and status 2 from the fixed highlight.
// Any other status gets a thin, faint line and a transparent fill. A new status with a fill also
// has to be let through by the range test in DrawAdsrEnvelope.
AdsrLook LookOfStatus(int status, juce::Colour foreground)
{
    switch (status)
    {
    case 1: return {1.5f, foreground.withAlpha(0.3f), foreground.withAlpha(0.1f)};
    case 2: return {2.0f, kAdsrHighlight.withAlpha(0.6f), kAdsrHighlight.withAlpha(0.1f)};
    case 3: return {2.5f, foreground, foreground.withAlpha(0.05f)};
    default: return {1.0f, kAdsrBackgroundLine.withAlpha(0.3f), juce::Colour()};
    }
}
} // namespace

// Shape 0 is a circle, shape 1 a square, and any other value draws nothing. The selection ring
// belongs to the circle alone.
void ALookAndFeel::DrawDraggablePoint(juce::Graphics& g, float width, juce::Colour colour, int shape, bool active,
                                      bool selected)
{
    // A width of 20 gives an inset of 6 and an extent of 8.
    const float inset = kALookAndFeelEnvelopesPointInset * width;
    const float extent = width - 2.0f * inset;
    const float thickness = width * kPointThicknessShare;
    const juce::Colour fill = active ? colour : colour.withAlpha(kInactiveAlpha);
    g.setColour(colour);
    if (shape == 0)
    {
        g.drawEllipse(inset, inset, extent, extent, thickness);
        g.setColour(fill);
        g.fillEllipse(inset, inset, extent, extent);
        // The ring is drawn in the fill colour still set, so it fades along with an inactive
        // point. At a width of 20 it is 14 across.
        if (selected)
            g.drawEllipse(kRingInset, kRingInset, width - 2.0f * kRingInset, width - 2.0f * kRingInset, kRingThickness);
    }
    else if (shape == 1)
    {
        g.drawRect(inset, inset, extent, extent, thickness);
        g.setColour(fill);
        g.fillRect(inset, inset, extent, extent);
    }
}

juce::Colour ALookAndFeel::GetDraggablePointColour() const
{
    return kPointColour;
}

// Walks the five points from last to first, building the fill area on the way. For status 3 it
// also gathers the outline into one path; for the others it draws each of the four segments at
// once.
void ALookAndFeel::DrawAdsrEnvelope(juce::Graphics& g, const std::array<juce::Point<float>, 5>& centres, int status,
                                    juce::Colour foreground, float scale)
{
    const AdsrLook look = LookOfStatus(status, foreground);
    const bool filled = status >= 1 && status <= 3;
    juce::Path outline;
    juce::Path area;
    outline.startNewSubPath(centres[4]);
    area.startNewSubPath(centres[0]);
    // This first edge joins the first point straight to the last and forms the base of the area.
    // The loop then returns along the envelope to point 0.
    area.lineTo(centres[4]);
    g.setColour(look.mLine);
    for (int k = 3; k >= 0; --k)
    {
        area.lineTo(centres[k]);
        if (status == 3)
            outline.lineTo(centres[k]);
        else
            g.drawLine(juce::Line<float>(centres[k], centres[k + 1]), look.mThickness);
    }
    // The glow has to wait until the loop has completed the outline, so that it is drawn once over
    // the whole curve. Both widths follow the scale: at 2 they are 8 and 64.
    if (status == 3)
        DrawGlow(g, outline, kAdsrGlowLine * scale, kAdsrGlowWidth * scale, look.mLine);
    if (!filled)
        return;
    area.closeSubPath();
    // Filled last, so the faint fill lies over the inner half of the lines.
    g.setColour(look.mFill);
    g.fillPath(area);
}

void ALookAndFeel::DrawAdsrPhaseMarker(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour(kAdsrBackgroundLine);
    g.fillEllipse(area);
}

void ALookAndFeel::FillEnvelopeGradient(juce::Graphics& g, const juce::Path& path, juce::Colour colour, float topAlpha,
                                        float bottomAlpha, float height)
{
    // The fade is tied to the coordinates 0 to height, not to the path's bounds, so paths drawn
    // with the same values match at equal heights. Alphas of 0.6 and 0.2 give 0.4 halfway down.
    // withAlpha replaces any alpha the colour already had.
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(topAlpha), 0.0f, 0.0f, colour.withAlpha(bottomAlpha), 0.0f,
                                           height, false));
    g.fillPath(path);
}

void ALookAndFeel::DrawEnvelopeHandle(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
                                      float thickness)
{
    g.setColour(colour);
    g.drawEllipse(area.toFloat(), thickness);
    g.setColour(colour.withAlpha(0.5f));
    // Shrunk by 1 on each side before the conversion, so a 10 by 10 handle gets an 8 by 8 fill
    // inside its outline.
    g.fillEllipse(area.reduced(1).toFloat());
}

void ALookAndFeel::DrawEnvelopeSegment(juce::Graphics& g, juce::Line<float> line, float thickness, juce::Colour colour)
{
    g.setColour(colour);
    g.drawLine(line, thickness);
}

void ALookAndFeel::DrawEnvelopeHandleImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    // Images are drawn with the opacity of the current fill, so a translucent colour left by
    // earlier drawing would fade the handle without this.
    g.setOpacity(1.0f);
    g.drawImage(image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

void ALookAndFeel::DrawEnvelopeGridLine(juce::Graphics& g, juce::Line<float> line, const std::vector<float>& dashes)
{
    g.setColour(kGridColour);
    // An empty list stands for a solid line. Otherwise the lengths alternate between drawn and
    // skipped: 4 and 2 draw 4 units, then leave a gap of 2.
    if (dashes.empty())
        g.drawLine(line, kGridThickness);
    else
        g.drawDashedLine(line, dashes.data(), static_cast<int>(dashes.size()), kGridThickness);
}

juce::Colour ALookAndFeel::GetEnvelopeCursorColour() const
{
    return kCursorColour;
}

void ALookAndFeel::FillEnvelopeCursor(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour(colour);
    g.fillRect(area);
}

void ALookAndFeel::DrawBendHandleArrows(juce::Graphics& g, const juce::Path& arrows, juce::Colour colour)
{
    // brighter moves each channel towards white and keeps the alpha: at 0.4 a channel of 115
    // becomes 255 - 140 / 1.4 = 155.
    g.setColour(colour.brighter(kBendHandleBrightening));
    g.fillPath(arrows);
}
} // namespace Quindel::JuceQuindelLib
