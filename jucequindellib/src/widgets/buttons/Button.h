#pragma once

#include "DeclarativeUI/Animations/IToggleable.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/buttons/IconAttribute.h"
#include "widgets/buttons/ToggleAttribute.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The library's clickable control: one of four state images (on, off and
// their hovered forms) or an icon glyph, and a toggle state. A toggle button
// flips on each click, a monostable one is on while held; with the
// click-on-mouse-down flag the state changes at the press. The state shows in
// the text, the text colour and the background colour when the element asks.
class Button : public DeclarativeUI::SmartComponent, public DeclarativeUI::IToggleable
{
public:
    // The keys the state images are stored under.
    static constexpr const char* kImageOn = "img-on";
    static constexpr const char* kImageOff = "img-off";
    static constexpr const char* kImageHoverOn = "img-hover-on";
    static constexpr const char* kImageHoverOff = "img-hover-off";

    Button(const std::string& name, bool isToggle);
    ~Button() override = default;

    // The factory of "button" and "icon-button".
    static std::unique_ptr<Button> Create(const Ground::XmlNode& node, const std::string& name,
                                          const DeclarativeUI::UIBuildContext& context);
    // The readers of a button element, on the node, then on its style.
    static ToggleAttribute GetToggleAttribute(const Ground::XmlNode& node,
                                              const DeclarativeUI::UIBuildContext& context);
    static IconAttribute GetIconAttribute(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context);

    // Takes the icon, loads its font, lays it out and gives the button the
    // icon-button look.
    void SetIconAttribute(const IconAttribute& icon);
    void SetIconText(const std::string& text);
    void SetInactiveTextColour(const juce::Colour& colour);
    // The text colour while on, shown at once when on.
    void SetActiveTextColour(const juce::Colour& colour);
    void SetHoverTextColour(const juce::Colour& colour) { mHoverTextColour = colour; }
    // The background colours while on and off, shown at once.
    void SetStateBackgroundColours(const juce::Colour& active, const juce::Colour& inactive);

    bool GetToggleState() const override { return mToggleState; }
    bool IsToggle() const { return mIsToggle; }
    const IconAttribute& GetIcon() const { return mIcon; }
    juce::Colour GetActiveBackgroundColour() const { return mActiveBackgroundColour; }
    juce::Colour GetInactiveBackgroundColour() const { return mInactiveBackgroundColour; }
    juce::Colour GetInactiveTextColour() const { return mInactiveTextColour; }
    juce::Colour GetActiveTextColour() const { return mActiveTextColour; }
    juce::Colour GetHoverTextColour() const { return mHoverTextColour; }

    virtual bool IsHovered();
    // Shows the state; signals and listeners hear of a change, "ToggleStatus"
    // of every call.
    virtual void SetToggleState(bool on);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;

protected:
    // The steps a button factory takes after construction: the four state
    // images (a missing one throws CException with the message and place),
    // the size of the on image, the click-on-mouse-down flag and the text
    // colours; with allStateLooks also the hover text colour, the active
    // background and the active text.
    void ApplyToggleAttribute(const ToggleAttribute& attribute, const std::string& missingImageMessage,
                              const char* place, int line, bool allStateLooks);
    // The image of the current state, hovered or not; null without one.
    juce::Image* GetStateImage();
    // Fills the current state image's opaque pixels (or the whole button)
    // with the colour set on g.
    void PaintStateOverlay(juce::Graphics& g);

private:
    void RegisterSignalsAndSlots();
    void UpdateIconLayout();
    void SwapStateText(bool on);
    void ShowStateColours(bool on);
    // The hover text colour is set: the active text colour while on, else
    // the given one (none: unchanged).
    void ShowHoverTextColour(const juce::Colour* otherwise);
    void RepaintWhenHoverImageDiffers();
    void PaintIcon(juce::Graphics& g);

    bool mIsToggle;
    bool mToggleState = false;
    bool mUseStateTextColours = false;
    juce::Colour mInactiveTextColour = Ground::kNoColour;
    juce::Colour mActiveTextColour = Ground::kNoColour;
    juce::Colour mHoverTextColour = Ground::kNoColour;
    bool mUseStateBackgroundColours = false;
    juce::Colour mActiveBackgroundColour = Ground::kNoColour;
    juce::Colour mInactiveBackgroundColour;
    // The foreground colour to restore when the button is enabled again.
    juce::Colour mEnabledForegroundColour;
    // The hover colour before the first state change that touched it.
    juce::Colour mSavedHoverColour = Ground::kNoColour;
    bool mHoverColourSaved = false;
    std::string mActiveText;
    std::string mInactiveText;
    IconAttribute mIcon;

    DeclarativeUI::Signal<void(int)> mToggleStateChanged;
    DeclarativeUI::Signal<void()> mToggleOn;
    DeclarativeUI::Signal<void()> mToggleOff;
    DeclarativeUI::Signal<void(int)> mToggleStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Button)
};
} // namespace Quindel::JuceQuindelLib
