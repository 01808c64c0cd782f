// The look's drawing of controls: scroll bars, buttons, tick boxes, combo
// boxes and linear sliders.
#include "LookAndFeel/ALookAndFeel.h"

#include "LookAndFeel/AColour.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kScrollbarWidth = 12;
constexpr float kToggleBoxMaxSize = 20.0f;
constexpr float kComboFontMaxHeight = 17.0f;
// The arrows in drawComboBox reach 0.7 of the button height from the left edge. A button 20 high
// ends them at 14, just short of the text.
constexpr int kComboTextLeft = 15;

// An inset of at most half of either side: a wider one leaves an empty area.
float InsetWithin(float inset, float width, float height)
{
    // The outer jmax turns a negative inset into 0, so a shape never grows past its bounds. An
    // inset of 8 in a 10 by 30 area comes back as 5, which leaves a width of 10 - 2 * 5 = 0 rather
    // than a negative one.
    return juce::jmax(0.0f, juce::jmin(inset, 0.5f * width, 0.5f * height));
}
} // namespace

// Paints the thumb alone, without a track, and looks the same whatever the mouse does.
// thumbStartPosition is used as a coordinate along the scrolling axis as it stands, without adding
// x or y.
void ALookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                 bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                 bool isMouseDown)
{
    if (thumbSize <= 0)
        return;
    const float length = static_cast<float>(thumbSize);
    // The thumb's own length limits the indent as well as the bar's thickness. With a 12 wide
    // vertical bar, a thumb 6 long and an indent of 4, the result is 3, so the thumb shrinks to
    // nothing instead of turning inside out.
    const float indent =
        InsetWithin(GetConstant("scrollbar-thumbindent"), isScrollbarVertical ? static_cast<float>(width) : length,
                    isScrollbarVertical ? length : static_cast<float>(height));
    const juce::Rectangle<float> thumb = isScrollbarVertical
                                             ? juce::Rectangle<float>(x + indent, thumbStartPosition + indent,
                                                                      width - 2 * indent, thumbSize - 2 * indent)
                                             : juce::Rectangle<float>(thumbStartPosition + indent, y + indent,
                                                                      thumbSize - 2 * indent, height - 2 * indent);
    // Passing false keeps the lookup from climbing to parent components: the colour comes from the
    // scroll bar itself or else from its look.
    g.setColour(scrollbar.findColour(juce::ScrollBar::thumbColourId, false));
    g.fillRoundedRectangle(thumb, GetConstant("scrollbar-roundedcorner"));
}

int ALookAndFeel::getMinimumScrollbarThumbSize(juce::ScrollBar& scrollbar)
{
    // Twice the width, capped by the height so that the thumb can't outgrow a short bar: a
    // vertical bar 12 wide and 200 high gives 24, one only 20 high gives 20.
    return juce::jmin(scrollbar.getHeight(), 2 * scrollbar.getWidth());
}

int ALookAndFeel::getDefaultScrollbarWidth()
{
    return kScrollbarWidth;
}

int ALookAndFeel::getScrollbarButtonSize(juce::ScrollBar& scrollbar)
{
    // The thickness is the side across the scrolling direction, so a vertical bar 12 wide gets
    // buttons of 14.
    return (scrollbar.isVertical() ? scrollbar.getWidth() : scrollbar.getHeight()) + 2;
}

void ALookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const float w = static_cast<float>(button.getWidth());
    const float h = static_cast<float>(button.getHeight());
    const juce::Colour top(shouldDrawButtonAsHighlighted ? 0xff252525 : 0xff323232);
    const juce::Colour bottom(shouldDrawButtonAsHighlighted ? 0xff373f46 : 0xff252525);
    // The gradient runs from the top of the filled body at 1 down to h - 2. For a button 30 high
    // the body ends at 29, so its last row has the plain bottom colour.
    g.setGradientFill(juce::ColourGradient(top, 0.0f, 1.0f, bottom, 0.0f, h - 2.0f, false));
    g.fillRoundedRectangle(1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f);
    g.setColour(juce::Colours::black);
    // Drawn after the body so that the black edge stays on top. The stroke is centred on the
    // button's bounds, so half of its width falls outside them.
    g.drawRoundedRectangle(0.0f, 0.0f, w, h, 1.0f, 1.0f);
}

void ALookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                                  bool shouldDrawButtonAsDown)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    // Being disabled wins over the down state and over any text colour set on the button.
    if (!button.isEnabled())
        g.setColour(juce::Colours::grey);
    else
        g.setColour(button.findColour(
            shouldDrawButtonAsDown ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId, false));
    g.setFont(getTextButtonFont(button, h));
    // The text keeps 4 units clear on each side and stays on one line; a long caption is squeezed
    // horizontally before it is cut short.
    g.drawFittedText(button.getButtonText(), 4, 4, w - 8, h - 8, juce::Justification::centred, 1);
}

void ALookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                                    bool shouldDrawButtonAsDown)
{
    // The same flag is tested again in drawTickBox, because the stock toggle button draws its box
    // through that virtual method. Both tests are needed for the stock look to be complete.
    if (mUseDefaultToggleButton)
    {
        LookAndFeel_V2::drawToggleButton(g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }
    // The box is as high as the button until the limit: a height of 16 gives 16, a height of 40
    // gives 20.
    const float boxSize = juce::jmin(static_cast<float>(button.getHeight()), kToggleBoxMaxSize);
    drawTickBox(g, button, 0.0f, 0.0f, boxSize, boxSize, button.getToggleState(), button.isEnabled(),
                shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    g.setColour(juce::Colours::white.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    // A box of 20 puts the text at 28. In a button 100 wide that leaves 100 - 28 - 2 = 70 for it,
    // with 2 units free on the right.
    const int textLeft = static_cast<int>(boxSize) + 8;
    g.drawFittedText(button.getButtonText(), textLeft, 0, button.getWidth() - textLeft - 2, button.getHeight(),
                     juce::Justification::centredLeft, 1);
}

void ALookAndFeel::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                               bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown)
{
    if (mUseDefaultToggleButton)
    {
        LookAndFeel_V2::drawTickBox(g, component, x, y, w, h, ticked, isEnabled, shouldDrawButtonAsHighlighted,
                                    shouldDrawButtonAsDown);
        return;
    }
    // From here on only the ticked state changes the result; the enabled and mouse states matter
    // to the stock drawing above alone.
    g.setColour(juce::Colour(0xff2a2a2a));
    g.fillRoundedRectangle(x, y, w, h, 5.0f);
    if (!ticked)
        return;
    const juce::Path tick = getTickShape(1.0f);
    // The tick area has a fixed size and is placed from the box's centre, so it doesn't scale with
    // the box. In a 20 by 20 box at the origin it spans 3 to 16 across and 5 to 16 down. The tick
    // is fitted into it with its proportions kept.
    const juce::Rectangle<float> tickArea(x + w / 2 - 7, y + h / 2 - 5, 13, 11);
    g.setColour(CSingleton<AColour>::GetInstance()->GetColour("nimbre-blue"));
    g.fillPath(tick, tick.getTransformToScaleToFit(tickArea, true));
}

void ALookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                                int buttonW, int buttonH, juce::ComboBox& box)
{
    const float padding =
        InsetWithin(GetConstant("combo-txt-padding"), static_cast<float>(width), static_cast<float>(height));
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId, false));
    g.fillRoundedRectangle(padding, padding, width - 2 * padding, height - 2 * padding,
                           GetConstant("combo-roundedcorner"));
    // A disabled box shows its background without arrows.
    if (!box.isEnabled())
        return;
    // The arrows sit at the box's left edge, sized by the button's height.
    const float bH = static_cast<float>(buttonH);
    // With a button at 0 and 20 high, the upper triangle has its tip at (10, 5) and its base at 9;
    // the lower one has its base at 11 and its tip at (10, 15). Both run from 6 to 14 across. The
    // lower one is always added, the upper only when the constant isn't zero.
    const float bY = static_cast<float>(buttonY);
    juce::Path arrows;
    if (GetConstant("combo-two-triangles") != 0.0f)
        arrows.addTriangle(0.5f * bH, bY + 0.25f * bH, 0.7f * bH, bY + 0.45f * bH, 0.3f * bH, bY + 0.45f * bH);
    arrows.addTriangle(0.5f * bH, bY + 0.75f * bH, 0.7f * bH, bY + 0.55f * bH, 0.3f * bH, bY + 0.55f * bH);
    g.setColour(box.findColour(juce::ComboBox::arrowColourId, false));
    g.fillPath(arrows);
}

juce::Font ALookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // The limit takes over at a height of 20, where 0.85 * 20 = 17; a box 16 high gets 13.6.
    return juce::Font(juce::jmin(0.85f * static_cast<float>(box.getHeight()), kComboFontMaxHeight));
}

void ALookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(kComboTextLeft, 1, box.getWidth() - kComboTextLeft, box.getHeight() - 2);
    // Taken from getComboBoxFont so that the label follows the same height rule as the box.
    label.setFont(getComboBoxFont(box));
}

void ALookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                    juce::Slider& slider)
{
    if (style != juce::Slider::LinearBar)
    {
        LookAndFeel_V2::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }
    g.setColour(slider.findColour(juce::Slider::thumbColourId, false));
    // sliderPos is a position, not a length, so x is taken off first. With x at 2 and sliderPos at
    // 52.7 the bar is 50 wide, as the cast drops the fraction.
    g.fillRect(x, y, static_cast<int>(sliderPos - static_cast<float>(x)), height);
}
} // namespace Quindel::JuceQuindelLib
