#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// The tooltip bubble: pops up next to a component with a centred text and
// fades out once its hide time (on MillisecondsNow's counter) has passed.
class Tooltip : public juce::BubbleComponent, public juce::Timer
{
public:
    // The bubble's timer interval while a hide is pending.
    static constexpr int kHideCheckIntervalMs = 77;

    Tooltip();
    ~Tooltip() override;

    // Lays the text out and shows the bubble pointing at the target.
    void ShowTooltip(juce::Component* target, const juce::String& text);
    // Fades out delay ms from now; a delay of 0 or less only starts the timer.
    void HideAfter(int delayMs);
    juce::uint32 GetHideTime() const { return mHideTime; }

    void mouseDown(const juce::MouseEvent& event) override;
    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;
    void timerCallback() override;

private:
    juce::TextLayout mLayout;
    juce::uint32 mHideTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tooltip)
};
} // namespace Quindel::JuceQuindelLib
