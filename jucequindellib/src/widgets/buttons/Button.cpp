/*
 * Runs the button's state, its state-dependent looks and the icon layout. Clicks and the state
 * slots end in the virtual SetToggleState, which shows the new text and colours and, on a change,
 * stores the state and tells signals and listeners. UpdateAfterChildrenLoading takes the loaded
 * colours as the off looks and turns the icon's font size into a fraction of the width.
 * UpdateIconLayout multiplies that fraction back, so the glyph grows and shrinks with the button.
 */
#include "widgets/buttons/Button.h"

#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/buttons/IconLayout.h"

#include <set>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::kSignalInt;
using DeclarativeUI::kSignalString;
using DeclarativeUI::kSignalVoid;
using DeclarativeUI::Slot;
using Ground::kNoColour;

Button::Button(const std::string& name, bool isToggle) : SmartComponent(name), mIsToggle(isToggle)
{
    RegisterSignalsAndSlots();
}

void Button::RegisterSignalsAndSlots()
{
    RegisterSignal("ToggleStateChanged", kSignalInt, &mToggleStateChanged);
    RegisterSignal("ToggleOn", kSignalVoid, &mToggleOn);
    RegisterSignal("ToggleOff", kSignalVoid, &mToggleOff);
    RegisterSignal("ToggleStatus", kSignalInt, &mToggleStatus);

    using VoidSlot = Slot<void()>;
    using TextSlot = Slot<void(const std::string&)>;
    // Through the virtual table, so that a bound button writes its parameter.
    RegisterSlot("SwitchOn", kSignalVoid, VoidSlot([this] { SetToggleState(true); }));
    RegisterSlot("SwitchOff", kSignalVoid, VoidSlot([this] { SetToggleState(false); }));
    RegisterSlot("InverseToggleState", kSignalVoid, VoidSlot([this] { SetToggleState(!mToggleState); }));
    RegisterSlot("ChangeToggleState", kSignalInt, Slot<void(int)>([this](int value) { SetToggleState(value != 0); }));
    RegisterSlot("SetTextColorInactive", kSignalString,
                 TextSlot(
                     [this](const std::string& text)
                     {
                         SetInactiveTextColour(AColour::ColourFromStringOrDefault(text));
                         repaint();
                     }));
    RegisterSlot("SetTextColorActive", kSignalString,
                 TextSlot(
                     [this](const std::string& text)
                     {
                         SetActiveTextColour(AColour::ColourFromStringOrDefault(text));
                         repaint();
                     }));
    RegisterSlot("SetBackgroundColorInactive", kSignalString,
                 TextSlot(
                     [this](const std::string& text)
                     {
                         mUseStateBackgroundColours = true;
                         mInactiveBackgroundColour = AColour::ColourFromStringOrDefault(text);
                         repaint();
                     }));
}

// While the button is on, the colour is stored and shows at the next switch to off.
void Button::SetInactiveTextColour(const juce::Colour& colour)
{
    mUseStateTextColours = true;
    mInactiveTextColour = colour;
    if (!mToggleState)
        SetTextColour(mInactiveTextColour);
}

void Button::SetActiveTextColour(const juce::Colour& colour)
{
    mUseStateTextColours = true;
    mActiveTextColour = colour;
    if (mToggleState)
        SetTextColour(mActiveTextColour);
}

void Button::SetStateBackgroundColours(const juce::Colour& active, const juce::Colour& inactive)
{
    mUseStateBackgroundColours = true;
    mActiveBackgroundColour = active;
    mInactiveBackgroundColour = inactive;
    SetBackgroundColour(mToggleState ? active : inactive);
}

// State

void Button::SetToggleState(bool on)
{
    // Swapped on a real change alone: a repeated "on" would save the active text as the inactive
    // one and lose the off text.
    if (!mActiveText.empty() && on != mToggleState)
        SwapStateText(on);
    // Follows the text swap, because the glyph width and the presence of a text both enter the
    // layout.
    if (mIcon.mHasIcon)
        UpdateIconLayout();
    ShowStateColours(on);
    if (on != mToggleState)
    {
        // Stored before anyone is told, so a handler that asks for the state gets the new one, and
        // a handler that sets the same state again finds no change and starts no second round.
        mToggleState = on;
        mToggleStateChanged(on ? 1 : 0);
        if (on)
            mToggleOn();
        else
            mToggleOff();
        // Iterates over a copy because a listener may register or unregister during its call. The
        // lookup in the live set skips one that an earlier listener removed; one added meanwhile
        // waits for the next change.
        const std::set<DeclarativeUI::ISmartComponentListener*> listeners = mListeners;
        for (DeclarativeUI::ISmartComponentListener* listener : listeners)
            if (mListeners.count(listener) != 0)
                listener->onSmartComponentStateChanged(this);
        repaint();
    }
    // Reports the stored state rather than the argument: a handler above may have switched the
    // button again.
    mToggleStatus(mToggleState ? 1 : 0);
}

// The off text is saved at the moment of switching on, so a text changed while off comes back
// later. With an icon the glyph text is swapped and the button's own text stays.
void Button::SwapStateText(bool on)
{
    if (mIcon.mHasIcon)
    {
        if (on)
        {
            mInactiveText = mIcon.mIconText;
            mIcon.mIconText = mActiveText;
        }
        else
            mIcon.mIconText = mInactiveText;
        return;
    }
    if (on)
    {
        mInactiveText = GetText();
        SetText(mActiveText);
    }
    else
        SetText(mInactiveText);
}

// Takes the state as an argument because SetToggleState calls it before mToggleState is updated.
void Button::ShowStateColours(bool on)
{
    if (mUseStateTextColours)
        SetTextColour(on ? mActiveTextColour : mInactiveTextColour);
    if (!mUseStateBackgroundColours)
        return;
    SetBackgroundColour(on ? mActiveBackgroundColour : mInactiveBackgroundColour);
    // Saved once, before the first overwrite. Saving again after a switch to on would keep the
    // active background as the hover colour to restore.
    if (!mHoverColourSaved)
    {
        mSavedHoverColour = GetHoverColour();
        mHoverColourSaved = true;
    }
    SetHoverColour(on ? mActiveBackgroundColour : mSavedHoverColour);
}

// Mouse

bool Button::IsHovered()
{
    return isMouseOver(false);
}

void Button::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mClickOnMouseDown)
        SetToggleState(!mToggleState);
    SmartComponent::mouseDown(event);
}

void Button::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // Comes before the hover test, so a held button also goes off when the mouse is released
    // outside it.
    if (!mIsToggle)
        SetToggleState(false);
    // A release outside cancels the click: no flip, and the base class does not hear of it.
    if (!IsHovered())
        return;
    // With click-on-mouse-down the press has already flipped the state; a second flip here would
    // undo it.
    if (mIsToggle && !mClickOnMouseDown)
        SetToggleState(!mToggleState);
    SmartComponent::mouseUp(event);
}

void Button::ShowHoverTextColour(const juce::Colour* otherwise)
{
    if (mHoverTextColour == kNoColour)
        return;
    if (mUseStateTextColours && mToggleState)
        SetTextColour(mActiveTextColour);
    else if (otherwise != nullptr)
        SetTextColour(*otherwise);
    repaint();
}

void Button::RepaintWhenHoverImageDiffers()
{
    // Compares the image addresses, not their pixels; with one shared image, hovering changes no
    // picture and needs no repaint.
    const juce::Image* hoverOff = GetImage(kImageHoverOff);
    if (hoverOff != nullptr && hoverOff != GetImage(kImageOff))
        repaint();
}

void Button::mouseEnter(const juce::MouseEvent& event)
{
    // Null keeps a disabled button's text from taking the hover colour.
    ShowHoverTextColour(isEnabled() ? &mHoverTextColour : nullptr);
    RepaintWhenHoverImageDiffers();
    SmartComponent::mouseEnter(event);
}

void Button::mouseExit(const juce::MouseEvent& event)
{
    ShowHoverTextColour(&mInactiveTextColour);
    RepaintWhenHoverImageDiffers();
    SmartComponent::mouseExit(event);
}

// Loading and layout

void Button::UpdateAfterChildrenLoading()
{
    // The loaded colour becomes the off colour, and also the on colour where none was given, so
    // such a button looks the same in both states. The background below follows the same rule.
    mInactiveTextColour = GetTextColour();
    if (mActiveTextColour == kNoColour)
        mActiveTextColour = GetTextColour();
    mInactiveBackgroundColour = GetBackgroundColour();
    if (mActiveBackgroundColour == kNoColour)
        mActiveBackgroundColour = GetBackgroundColour();
    if (mEnabledForegroundColour != kNoColour)
        mEnabledForegroundColour = GetForegroundColour();
    if (mIcon.mHasIcon)
    {
        const float size = mIcon.mFontSize > 0.0f ? mIcon.mFontSize : GetFont().getHeight();
        // From here on the size is a fraction of the width: 24 on a width of 120 becomes 0.2,
        // which gives 48 at a width of 240. Running this twice would divide the fraction again.
        mIcon.mFontSize = size / static_cast<float>(getWidth());
    }
    UpdateIconLayout();
}

void Button::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    UpdateIconLayout();
}

void Button::SetIconAttribute(const IconAttribute& icon)
{
    mIcon = icon;
    const float height = mIcon.mFontSize > 0.0f ? mIcon.mFontSize : GetFont().getHeight();
    // A size of 0 or less means "not given" and falls back to the height of the button's own font.
    mIcon.mFont = CSingleton<AFont>::GetInstance()->GetFont(mIcon.mFontName).withHeight(height);
    UpdateIconLayout();
    // The look replaces the hover and background colours the button had until now, so colours of
    // its own have to be set after this call.
    const ALookAndFeel::IconButtonColours look = CSingleton<ALookAndFeel>::GetInstance()->GetIconButtonColours();
    SetHoverColour(look.mHover);
    SetBackgroundColour(look.mBackground);
    mDisableColour = look.mDisable;
    SetRoundedCorners(DeclarativeUI::kCornerAll);
}

void Button::SetIconText(const std::string& text)
{
    mIcon.mIconText = text;
    UpdateIconLayout();
}

void Button::UpdateIconLayout()
{
    const int width = getWidth();
    // Without a width the glyph height would be 0, so the layout waits for a resize.
    if (!mIcon.mHasIcon || width == 0)
        return;
    const float height = static_cast<float>(width) * mIcon.mFontSize;
    if (mIcon.mFont.getHeight() != height)
        mIcon.mFont.setHeight(height);
    // Measured after the height is set, since the width depends on it. The text is UTF-8, so a
    // glyph of several bytes is decoded first.
    const int glyphWidth = mIcon.mFont.getStringWidth(juce::String::fromUTF8(mIcon.mIconText.c_str()));
    DeclarativeUI::RelativeTextArea textArea = GetRelativeTextArea();
    LayOutIcon(mIcon, width, getHeight(), glyphWidth, !GetText().empty(), textArea);
    SetRelativeTextArea(textArea);
}
} // namespace Quindel::JuceQuindelLib
