// The look of the instrument displays: the additive curve, the keyboard
// ruler and the 3-D wave surface's lights and materials.
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/OrlunDrawing.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// Opaque violet, drawn before the background so an opaque one covers it.
constexpr juce::uint32 kAdditiveCentreLine = 0xFF9633FF;
constexpr float kAdditiveFillAlpha = 0.15f;

const juce::Colour kRulerStrip = juce::Colours::white;
const juce::Colour kRulerWhiteKey = juce::Colours::white;
const juce::Colour kRulerBlackKey = juce::Colours::black;
constexpr float kRulerLabelHeight = 10.0f;
// The glow fades out over its top half pixel.
constexpr float kRulerGlowFadeEnd = 0.5f;

constexpr float kRangeOutline = 1.0f;
constexpr float kRangeFillAlpha = 0.15f;

constexpr juce::uint32 kTimeSlicePoint = 0xFF46FFED;
// The delay anchors, the axis and the playback dot.
constexpr juce::uint32 kTimeSliceLine = 0xFF6551D0;
constexpr float kTimeSliceLineThickness = 2.0f;
} // namespace

void ALookAndFeel::DrawAdditiveWaveform(juce::Graphics& g, const AdditiveWaveformScene& scene)
{
    // Whole-number division: a height of 101 puts the line at 50, while the fill area below uses
    // 50.5.
    const float centre = static_cast<float>(scene.mHeight / 2);
    g.setColour(juce::Colour(kAdditiveCentreLine));
    g.drawLine(0.0f, centre, static_cast<float>(scene.mWidth), centre, scene.mThickness);
    g.fillAll(scene.mBackground);
    g.setColour(scene.mForeground);
    g.strokePath(scene.mCurve, juce::PathStrokeType(scene.mThickness));
    // Works on a copy because the scene is const. The added point is the middle of the right edge,
    // and filling closes the path from there back to the curve's start.
    juce::Path area = scene.mCurve;
    area.lineTo(static_cast<float>(scene.mWidth), 0.5f * static_cast<float>(scene.mHeight));
    g.setColour(scene.mForeground.withAlpha(kAdditiveFillAlpha));
    g.fillPath(area);
}

// Paints in layers, each over the one before: background, strip, keys, selected key, labels, glows
// and markers. The order also decides the markers' colour, since they set none: after a glow it is
// that glow's gradient, and with labels but no glows it is the foreground.
void ALookAndFeel::DrawKeyboardRuler(juce::Graphics& g, const KeyboardRulerScene& scene)
{
    g.fillAll(scene.mBackground);
    g.setColour(kRulerStrip);
    g.fillRect(scene.mStrip);
    // Keys are painted in list order, so a black key that overlaps a white one has to come after
    // it in the scene.
    for (const auto& [area, black] : scene.mKeys)
    {
        g.setColour(black ? kRulerBlackKey : kRulerWhiteKey);
        g.fillRect(area);
    }
    // Comes after the key loop, or the key's own colour would cover the selection.
    if (scene.mSelectedKey)
    {
        g.setColour(scene.mForeground);
        g.fillRect(*scene.mSelectedKey);
    }
    if (!scene.mLabels.empty())
    {
        g.setColour(scene.mForeground);
        g.setFont(juce::Font(kRulerLabelHeight, juce::Font::plain));
        for (const RulerLabel& label : scene.mLabels)
            g.drawText(juce::String(label.mText), label.mArea, juce::Justification::bottomLeft, true);
    }
    const auto height = static_cast<float>(scene.mHeight);
    for (const RulerGlowColumn& glow : scene.mGlows)
    {
        // The glow's alpha replaces that of the foreground, so a translucent foreground doesn't
        // weaken it further.
        const juce::Colour colour = scene.mForeground.withAlpha(glow.mAlpha);
        const auto x = static_cast<float>(glow.mX);
        g.setColour(colour);
        g.drawVerticalLine(glow.mX, kRulerGlowFadeEnd, height);
        // Runs from the full glow colour at 0.5 up to transparent at 0, meeting the solid part of
        // the column without a step.
        g.setGradientFill(juce::ColourGradient(colour, x, kRulerGlowFadeEnd, colour.withAlpha(0.0f), x, 0.0f, false));
        g.drawVerticalLine(glow.mX, 0.0f, kRulerGlowFadeEnd);
    }
    // The markers keep whatever fill the drawing above left.
    for (const int x : scene.mMarkers)
        g.drawVerticalLine(x, 0.0f, height);
}

void ALookAndFeel::DrawKeyboardRange(juce::Graphics& g, const juce::Path& range, juce::Colour foreground,
                                     juce::Colour background)
{
    // Has to come first, as it fills the whole clip region and an opaque background would hide the
    // range.
    g.fillAll(background);
    g.setColour(foreground);
    g.strokePath(range, juce::PathStrokeType(kRangeOutline));
    g.setColour(foreground.withAlpha(kRangeFillAlpha));
    g.fillPath(range);
}

// Draws the axis across the middle, at 20.5 for a height of 41. The dot is optional, null meaning
// none, and shares the line's colour.
void ALookAndFeel::DrawTimeSliceLine(juce::Graphics& g, int width, int height, const juce::Rectangle<float>* dot)
{
    const float middle = static_cast<float>(height) * 0.5f;
    g.setColour(juce::Colour(kTimeSliceLine));
    g.drawLine(0.0f, middle, static_cast<float>(width), middle, kTimeSliceLineThickness);
    if (dot != nullptr)
        g.fillEllipse(*dot);
}

TimeSliceColours ALookAndFeel::GetTimeSliceColours() const
{
    // The point colour goes first and the line colour second. Both have the same type, so swapping
    // them would still compile.
    return {juce::Colour(kTimeSlicePoint), juce::Colour(kTimeSliceLine)};
}

// Fills the look with constants and returns it by value, so a caller can change its copy without
// affecting later calls.
ThreeDWaveLook ALookAndFeel::GetThreeDWaveLook() const
{
    ThreeDWaveLook look;
    look.mClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
    look.mLightPosition = {1.0f, 1.0f, 1.0f, 1.0f};
    look.mAxisDiffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    look.mSurfaceAlpha = 0.5f;
    look.mSurfaceAmbient = {0.0f, 0.0f, 0.9f, 1.0f};
    look.mSurfaceSpecular = {0.0f, 0.0f, 0.5f, 0.5f};
    look.mSurfaceShininess = 120.0f;
    return look;
}
} // namespace Quindel::JuceQuindelLib
