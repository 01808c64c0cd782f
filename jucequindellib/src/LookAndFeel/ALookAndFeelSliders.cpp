// The look's drawing of the library's sliders.
#include "LookAndFeel/ALookAndFeel.h"

#include "Ground/NoColour.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
const juce::Colour kEditorHighlight = juce::Colour(255, 153, 0).withAlpha(0.4f);

// Maps the whole image onto the area, stretching it where the proportions differ. When tinted, the
// image's alpha channel serves as a mask that is filled with the colour in use, and the image's
// own colours are not shown.
void DrawWhole(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, bool tinted)
{
    g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, image.getWidth(),
                image.getHeight(), tinted);
}
} // namespace

// The colour matters even when tinted is false, because its alpha then still sets the opacity at
// which the image is drawn.
void ALookAndFeel::DrawSliderImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                                   juce::Colour colour, bool tinted)
{
    g.setColour(colour);
    DrawWhole(g, image, area, tinted);
}

// The caller must set the colour on g first, since this sets none and always tints with it.
void ALookAndFeel::DrawSliderImageInCurrentColour(juce::Graphics& g, const juce::Image& image,
                                                  juce::Rectangle<int> area)
{
    DrawWhole(g, image, area, true);
}

void ALookAndFeel::FillSliderArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    g.setColour(colour);
    g.fillRect(area);
}

void ALookAndFeel::FillSliderAreaInCurrentColour(juce::Graphics& g, juce::Rectangle<int> area)
{
    g.fillRect(area);
}

// The fade runs vertically from the colour at fromY to kNoColour at toY. Both are in the
// coordinates of g, not relative to the area, and a fromY larger than toY makes it fade upwards.
// Beyond either point the end colour continues.
void ALookAndFeel::FillSliderGradient(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, int fromY,
                                      int toY)
{
    g.setGradientFill(juce::ColourGradient(colour, 0.0f, static_cast<float>(fromY), Ground::kNoColour, 0.0f,
                                           static_cast<float>(toY), false));
    g.fillRect(area);
}

void ALookAndFeel::DrawSliderText(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                  juce::Colour colour, juce::Rectangle<int> area, int justification, bool fitted)
{
    g.setColour(colour);
    g.setFont(font);
    const juce::String shown = juce::String::fromUTF8(text.c_str());
    // Fitted text is kept on a single line and squeezed to fit, where the scale of 0 selects
    // JUCE's default limit for squeezing. Otherwise the text keeps its width and is cut off
    // without an ellipsis.
    if (fitted)
        g.drawFittedText(shown, area, juce::Justification(justification), 1, 0.0f);
    else
        g.drawText(shown, area, juce::Justification(justification), false);
}

// Call it before text is put into the editor, because JUCE applies the text colour to text added
// afterwards. The transparent outline makes drawTextEditorOutline draw an invisible frame while
// the editor has no focus.
void ALookAndFeel::InitSliderValueEditor(juce::TextEditor& editor)
{
    editor.setColour(juce::TextEditor::textColourId, juce::Colours::red);
    editor.setColour(juce::TextEditor::highlightColourId, kEditorHighlight);
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
}
} // namespace Quindel::JuceQuindelLib
