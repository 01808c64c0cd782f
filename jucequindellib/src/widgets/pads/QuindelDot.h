#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// A round dot of 10 x 10 pixels that the left button drags inside the pad
// that holds it, kept there by the pad's constrainer.
class QuindelDot : public juce::Component
{
public:
    static constexpr int kSize = 10;

    QuindelDot();

    // Not owned; null until a pad adds the dot.
    void SetConstrainer(juce::ComponentBoundsConstrainer* constrainer) { mConstrainer = constrainer; }
    bool IsDragging() const { return mDragging; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    bool mDragging = false;
    juce::Path mDotPath;
    juce::ComponentDragger mDragger;
    juce::ComponentBoundsConstrainer* mConstrainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuindelDot)
};
} // namespace Quindel::JuceQuindelLib
