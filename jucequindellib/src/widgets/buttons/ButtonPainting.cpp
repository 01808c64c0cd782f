// The button's painting, hit test and disabled look.
#include "widgets/buttons/Button.h"

#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
ALookAndFeel& Look()
{
    return *CSingleton<ALookAndFeel>::GetInstance();
}
} // namespace

// The toggle state picks the on or off pair and hover picks within it. The result may be null,
// which callers take to mean a button without images.
juce::Image* Button::GetStateImage()
{
    const bool hovered = IsHovered();
    if (mToggleState)
        return GetImage(hovered ? kImageHoverOn : kImageOn);
    return GetImage(hovered ? kImageHoverOff : kImageOff);
}

void Button::PaintContent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    if (const juce::Image* image = GetStateImage())
    {
        ALookAndFeel& look = Look();
        // The state image forms the bottom layer, and one of three top layers follows. A hovered
        // button that is being held down counts as not hovered here.
        look.DrawButtonStateImage(g, *image, width, height);
        const bool enabled = isEnabled();
        if (IsHovered() && !isMouseButtonDown() && enabled)
        {
            if (mHoverColour.getAlpha() > 0)
                look.DrawButtonHoverTint(g, *image, width, height, mHoverColour);
        }
        else if (!enabled)
            look.DrawButtonDisabledImage(g, *image, width, height, mDisableColour);
        else
            look.DrawButtonStateImage(g, *image, width, height);
    }
    // The base content and the icon come after the image layers, so the images cannot cover them.
    SmartComponent::PaintContent(g);
    PaintIcon(g);
}

void Button::PaintStateOverlay(juce::Graphics& g)
{
    Look().DrawButtonOverlay(g, GetStateImage(), getWidth(), getHeight());
}

void Button::PaintIcon(juce::Graphics& g)
{
    if (!mIcon.mHasIcon || mIcon.mIconText.empty())
        return;
    // The hover colour gives way to the normal text colour when it is unset, while the mouse is
    // down, on a disabled button, and on a lit button that has its own state text colours.
    const bool hoverLook = mHoverTextColour != Ground::kNoColour && IsHovered() && !isMouseButtonDown() &&
                           isEnabled() && !(mUseStateTextColours && mToggleState);
    Look().DrawButtonIcon(g, mIcon.mIconText, mIcon.mFont, hoverLook ? mHoverTextColour : GetTextColour(),
                          mIcon.mIconArea);
}

bool Button::hitTest(int x, int y)
{
    if (!mAlphaHitTest)
        return true;
    const juce::Image* off = GetImage(kImageOff);
    // Without an off image there are no pixels to test, so the whole area takes clicks or none of
    // it does, depending on the background.
    if (off == nullptr)
        return !GetBackgroundColour().isTransparent();
    // Scales the point from button to image pixels: with an image 200 wide on a button 100 wide, x
    // = 25 reads pixel 50. The off image decides in every state, so the clickable shape stays the
    // same when the button lights up.
    const double pixelX = static_cast<double>(off->getWidth()) / getWidth() * x;
    const double pixelY = static_cast<double>(off->getHeight()) / getHeight() * y;
    const juce::Colour pixel = off->getPixelAt(static_cast<int>(pixelX), static_cast<int>(pixelY));
    return pixel.getFloatAlpha() >= mAlphaHitTestThreshold;
}

void Button::enablementChanged()
{
    // With a state image the disabled look is chosen in PaintContent, so only a button without one
    // has to change its foreground colour.
    if (GetStateImage() != nullptr)
        return;
    SetForegroundColour(isEnabled() ? mEnabledForegroundColour : mDisableColour);
    repaint();
}
} // namespace Quindel::JuceQuindelLib
