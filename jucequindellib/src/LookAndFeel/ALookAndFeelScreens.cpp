// The look's drawing of the panel screens: lines, labels, frames, filled and
// stroked paths, the equaliser's shaded area and the waveforms.
#include "LookAndFeel/ALookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
const juce::Colour kWaveformColour(0xff0078cd);
const juce::Colour kSelectionGrey(0xff808080);
constexpr float kSelectionAlpha = 0.3f;
const juce::Colour kDisplayAxis(0xff000000);
const juce::Colour kDisplayWave(0xff7f0000);
const juce::Colour kReverbGrey(0xff808080);
constexpr float kAreaAlpha = 0.5f;
} // namespace

void ALookAndFeel::DrawScreenLine(juce::Graphics& g, juce::Line<float> line, float thickness, juce::Colour colour)
{
    g.setColour(colour);
    g.drawLine(line, thickness);
}

void ALookAndFeel::DrawScreenText(juce::Graphics& g, const std::string& text, float fontHeight, juce::Colour colour,
                                  juce::Rectangle<int> area, juce::Justification justification, bool shortened)
{
    g.setColour(colour);
    g.setFont(juce::Font(fontHeight, juce::Font::plain));
    g.drawText(juce::String(text), area, justification, shortened);
}

void ALookAndFeel::DrawScreenFrame(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness,
                                   juce::Colour colour)
{
    g.setColour(colour);
    g.drawRoundedRectangle(area, cornerSize, thickness);
}

void ALookAndFeel::StrokeScreenPath(juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour colour)
{
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(thickness));
}

void ALookAndFeel::FillScreenPath(juce::Graphics& g, const juce::Path& path, juce::Colour colour)
{
    g.setColour(colour);
    g.fillPath(path);
}

void ALookAndFeel::FillScreenRect(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    g.setColour(colour);
    g.fillRect(area);
}

void ALookAndFeel::FillScreenDot(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour(colour);
    g.fillEllipse(area);
}

// The image is stretched to fill the area without keeping its proportions: a 100 by 50 image in an
// 80 by 80 area is drawn 80 by 80.
void ALookAndFeel::DrawScreenImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    // Images are drawn with the opacity of the colour in use, so a translucent colour left by
    // earlier drawing would fade this one.
    g.setOpacity(1.0f);
    g.drawImage(image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

// Both ends of the gradient carry the same half-transparent colour and its middle is clear. With a
// height of 200 the ends lie at y 150 and y 50 and the clear point at y 100. Above 50 and below
// 150 the end colour simply continues, so the shade is strongest far from the middle line.
void ALookAndFeel::FillEqualiserArea(juce::Graphics& g, const juce::Path& path, juce::Colour colour, float height)
{
    const juce::Colour shaded = colour.withMultipliedAlpha(kAreaAlpha);
    juce::ColourGradient gradient(shaded, 0.0f, 0.75f * height, shaded, 0.0f, 0.25f * height, false);
    // The middle stop is the same colour with zero alpha, so only the opacity changes along the
    // gradient and not the hue.
    gradient.addColour(0.5, colour.withMultipliedAlpha(0.0f));
    g.setGradientFill(gradient);
    g.fillPath(path);
}

void ALookAndFeel::DrawWaveformThumbnail(juce::Graphics& g, juce::AudioThumbnail& thumbnail, juce::Rectangle<int> area,
                                         bool mirrored)
{
    // Puts back the caller's transform and colour on return; without it the mirroring would also
    // apply to whatever is drawn next.
    juce::Graphics::ScopedSaveState state(g);
    // The flip turns about the vertical line through the area's centre, so the waveform stays
    // inside the area. For an area from x 10 to 110 the centre is 60, and x 10 lands on 110. The y
    // factor of 1 leaves heights alone. The transform must be added before the channel is drawn.
    if (mirrored)
        g.addTransform(juce::AffineTransform::scale(-1.0f, 1.0f, static_cast<float>(area.getCentreX()), 0.0f));
    g.setColour(kWaveformColour);
    // Draws channel 0 alone, from time 0 to the thumbnail's full length, at a vertical zoom of 1.
    thumbnail.drawChannel(g, area, 0.0, thumbnail.getTotalLength(), 0, 1.0f);
}

void ALookAndFeel::FillWaveformSelection(juce::Graphics& g, juce::Rectangle<int> area)
{
    // The alpha of 0.3 lets a waveform drawn earlier show through, so the selection has to be
    // filled after it.
    g.setColour(kSelectionGrey.withAlpha(kSelectionAlpha));
    g.fillRect(area);
}

void ALookAndFeel::DrawWaveformSeparator(juce::Graphics& g, int x, int height)
{
    g.setColour(kSelectionGrey);
    g.drawVerticalLine(x, 0.0f, static_cast<float>(height));
}

// The colours are matched by position, axis first and wave second, so this order must follow the
// declaration of WaveformDisplayColours.
ALookAndFeel::WaveformDisplayColours ALookAndFeel::GetWaveformDisplayColours() const
{
    return {kDisplayAxis, kDisplayWave};
}

juce::Colour ALookAndFeel::GetReverbScreenColour() const
{
    return kReverbGrey;
}
} // namespace Quindel::JuceQuindelLib
