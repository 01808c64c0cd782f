#pragma once

#include "widgets/pads/QuindelDot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Quindel::JuceQuindelLib
{
// A plain pad holding dots that the user drags inside it: at least
// kInside pixels of a dragged dot stay inside the pad on every side. The
// pad owns neither its dots nor their memory: whoever makes them keeps
// them alive as long as the pad.
class QuindelXYController : public juce::Component
{
public:
    static constexpr int kInside = 5;

    QuindelXYController();

    // Centres the dot on (x, y) and adds it, visible, over the others.
    void AddDot(QuindelDot* dot, int x, int y);
    const std::vector<QuindelDot*>& GetDots() const { return mDots; }

    void paint(juce::Graphics& g) override;

private:
    std::vector<QuindelDot*> mDots;
    juce::ComponentBoundsConstrainer mConstrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuindelXYController)
};
} // namespace Quindel::JuceQuindelLib
