/*
 * Lays out a short centred text as a bubble, on the desktop unless it already has a parent, and
 * later fades it out. ShowTooltip builds the layout first, because getContentSize and paintContent
 * both read it. Hiding works by a deadline in mHideTime that a repeating timer checks.
 */
#include "widgets/messages/Tooltip.h"

#include "Services/MillisecondClock.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kFontHeight = 14.0f;
constexpr float kMaxLayoutWidth = 256.0f;
constexpr int kContentPadding = 16;
constexpr int kFadeOutMs = 150;
} // namespace

Tooltip::Tooltip()
{
    setAlwaysOnTop(true);
    setComponentEffect(nullptr);
}

Tooltip::~Tooltip()
{
    stopTimer();
}

void Tooltip::ShowTooltip(juce::Component* target, const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.setJustification(juce::Justification::centred);
    attributed.append(text, juce::Font(kFontHeight));
    mLayout.createLayout(attributed, kMaxLayoutWidth);
    if (!isOnDesktop() && getParentComponent() == nullptr)
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    // Placing has to follow the layout, since JUCE asks getContentSize for the bubble's size here.
    if (target != nullptr)
        setPosition(target);
    toFront(false);
    setVisible(true);
    // An earlier fade-out may have left the component transparent.
    setAlpha(1.0f);
    repaint();
}

void Tooltip::HideAfter(int delayMs)
{
    mHideTime = delayMs > 0 ? MillisecondsNow() + static_cast<juce::uint32>(delayMs) : 0;
    // A timer already running is kept, so a second call moves only the deadline.
    if (!isTimerRunning())
        startTimer(kHideCheckIntervalMs);
}

void Tooltip::mouseDown(const juce::MouseEvent&)
{
    mHideTime = 0;
    if (!isTimerRunning())
        startTimer(kHideCheckIntervalMs);
}

void Tooltip::getContentSize(int& width, int& height)
{
    // A layout of 100 by 14 gives 116 by 30, which leaves 8 pixels on each side of the centred
    // text.
    width = static_cast<int>(mLayout.getWidth()) + kContentPadding;
    height = static_cast<int>(mLayout.getHeight()) + kContentPadding;
}

void Tooltip::paintContent(juce::Graphics& g, int width, int height)
{
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    mLayout.draw(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

void Tooltip::timerCallback()
{
    // With a deadline of 10500 a check at 10500 still waits and the next later one fades; 0 stands
    // for no deadline.
    if (mHideTime == 0 || MillisecondsNow() <= mHideTime)
        return;
    stopTimer();
    juce::Desktop::getInstance().getAnimator().fadeOut(this, kFadeOutMs);
}
} // namespace Quindel::JuceQuindelLib
