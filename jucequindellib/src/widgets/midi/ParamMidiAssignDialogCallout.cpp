// The callout background of the MIDI assignment dialog.
#include "widgets/midi/ParamMidiAssignDialog.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// The callout's own look, the same in every skin.
const juce::Colour kPanelTop(0xe8323232);
// The leading e8 is the alpha byte (232 of 255), so what lies behind the callout shows through a
// little.
const juce::Colour kPanelBottom(0xe8252525);
const juce::Colour kTitleBand(0xe82a2f39);
const juce::Colour kTitleLine(0xff000000);
const juce::Colour kOutline(0xff323232);
// Greater than kArrowBase, so an arrow at a top corner (its foot 10 below the top edge) joins the
// side inside the title band.
constexpr int kTitleBandHeight = 19;
// How far along each edge the arrow's base reaches from the corner.
constexpr float kArrowBase = 10.0f;

// Edges in the coordinates of the whole callout area, not a position with a size: mRight and
// mBottom are already inset.
struct Box
{
    float mLeft;
    float mTop;
    float mRight;
    float mBottom;
};

// Runs clockwise from the middle of the top edge around the box; the corner
// nearest the control becomes an arrow to that corner of the whole area.
juce::Path ClockwisePath(const Box& box, float width, float height, bool leftOfTarget, bool aboveTarget,
                         bool arrowOnBottom)
{
    juce::Path path;
    // Starting in the middle of the top edge keeps the start point clear of the corners, where an
    // arrow may replace the plain point.
    path.startNewSubPath(width / 2.0f, box.mTop);
    // At most one of the four flags is true, as each needs a different side pair. Without
    // arrowOnBottom a callout above its target gets no arrow here and the path is a plain
    // rectangle.
    const bool arrowTopRight = leftOfTarget && !aboveTarget;
    const bool arrowBottomRight = leftOfTarget && aboveTarget && arrowOnBottom;
    const bool arrowBottomLeft = !leftOfTarget && aboveTarget && arrowOnBottom;
    const bool arrowTopLeft = !leftOfTarget && !aboveTarget;
    if (arrowTopRight)
    {
        path.lineTo(box.mRight - kArrowBase, box.mTop);
        path.lineTo(width, 0.0f);
        path.lineTo(box.mRight, box.mTop + kArrowBase);
    }
    else
        path.lineTo(box.mRight, box.mTop);
    if (arrowBottomRight)
    {
        // With a 310 by 120 area and insets of 10, the points are (300, 100), the tip (310, 120)
        // and (290, 110). With insets of 0 the tip falls on the box corner and no arrow sticks
        // out.
        path.lineTo(box.mRight, box.mBottom - kArrowBase);
        path.lineTo(width, height);
        path.lineTo(box.mRight - kArrowBase, box.mBottom);
    }
    else
        path.lineTo(box.mRight, box.mBottom);
    if (arrowBottomLeft)
    {
        path.lineTo(box.mLeft + kArrowBase, box.mBottom);
        path.lineTo(0.0f, height);
        path.lineTo(box.mLeft, box.mBottom - kArrowBase);
    }
    else
        path.lineTo(box.mLeft, box.mBottom);
    if (arrowTopLeft)
    {
        path.lineTo(box.mLeft, box.mTop + kArrowBase);
        path.lineTo(0.0f, 0.0f);
        path.lineTo(box.mLeft + kArrowBase, box.mTop);
    }
    else
        path.lineTo(box.mLeft, box.mTop);
    // Draws the last stretch from the top left back to the middle of the top edge.
    path.closeSubPath();
    return path;
}
} // namespace

juce::Path ParamMidiAssignDialog::CalloutOutline(int width, int height, int insetX, int insetY, bool leftOfTarget,
                                                 bool aboveTarget)
{
    const Box box{static_cast<float>(insetX), static_cast<float>(insetY), static_cast<float>(width - insetX),
                  static_cast<float>(height - insetY)};
    return ClockwisePath(box, static_cast<float>(width), static_cast<float>(height), leftOfTarget, aboveTarget, true);
}

juce::Path ParamMidiAssignDialog::CalloutTitleBand(int width, int insetX, int insetY, bool leftOfTarget,
                                                   bool aboveTarget)
{
    const Box band{static_cast<float>(insetX), static_cast<float>(insetY), static_cast<float>(width - insetX),
                   static_cast<float>(insetY + kTitleBandHeight)};
    // The height of 0 is never read, because only a bottom right arrow uses it and those are
    // switched off here. A top arrow has the same points as in CalloutOutline, so band and panel
    // coincide there.
    return ClockwisePath(band, static_cast<float>(width), 0.0f, leftOfTarget, aboveTarget, false);
}

void ParamMidiAssignDialog::DrawCalloutBackground(juce::Graphics& g, int width, int height, int insetX, int insetY,
                                                  bool leftOfTarget, bool aboveTarget)
{
    const juce::Path outline = CalloutOutline(width, height, insetX, insetY, leftOfTarget, aboveTarget);
    const juce::Path title = CalloutTitleBand(width, insetX, insetY, leftOfTarget, aboveTarget);
    g.setGradientFill(juce::ColourGradient(kPanelTop, 0.0f, static_cast<float>(insetY), kPanelBottom, 0.0f,
                                           static_cast<float>(height - 2 * insetY), false));
    g.fillPath(outline);
    // The band is translucent too and blends with the panel already filled beneath it.
    g.setColour(kTitleBand);
    g.fillPath(title);
    g.setColour(kTitleLine);
    const float lineY = static_cast<float>(insetY + kTitleBandHeight);
    g.drawLine(static_cast<float>(insetX), lineY, static_cast<float>(width - insetX), lineY);
    g.setColour(kOutline);
    // Stroked last, so the opaque outline covers the edges of both fills and the ends of the title
    // line.
    g.strokePath(outline, juce::PathStrokeType(1.0f));
}
} // namespace Quindel::JuceQuindelLib
