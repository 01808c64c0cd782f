/*
 * Sets up a pad whose dots all share one constrainer, and draws its background.
 */
#include "widgets/pads/QuindelXYController.h"

#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
QuindelXYController::QuindelXYController()
{
    // kInside is half a dot, so a dot's centre can reach the pad's edge but not pass it.
    mConstrainer.setMinimumOnscreenAmounts(kInside, kInside, kInside, kInside);
}

void QuindelXYController::AddDot(QuindelDot* dot, int x, int y)
{
    mDots.push_back(dot);
    const int half = QuindelDot::kSize / 2;
    dot->setBounds(x - half, y - half, QuindelDot::kSize, QuindelDot::kSize);
    dot->SetConstrainer(&mConstrainer);
    addAndMakeVisible(dot);
}

void QuindelXYController::paint(juce::Graphics& g)
{
    CSingleton<ALookAndFeel>::GetInstance()->DrawXYPad(g, getLocalBounds());
}
} // namespace Quindel::JuceQuindelLib
