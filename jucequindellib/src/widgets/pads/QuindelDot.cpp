/*
 * Draws a round dot and moves it with the left mouse button, each drag passing through the
 * constrainer that the pad has set.
 */
#include "widgets/pads/QuindelDot.h"

#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
QuindelDot::QuindelDot()
{
    mDotPath.addEllipse(0.0f, 0.0f, static_cast<float>(kSize), static_cast<float>(kSize));
    setRepaintsOnMouseActivity(true);
    setBounds(kSize, kSize, kSize, kSize);
}

void QuindelDot::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    mDragging = true;
    // Records where the dot was grabbed; dragComponent relies on it, so this must come before the
    // first drag.
    mDragger.startDraggingComponent(this, event);
}

void QuindelDot::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        mDragger.dragComponent(this, event, mConstrainer);
}

void QuindelDot::mouseUp(const juce::MouseEvent&)
{
    mDragging = false;
}

void QuindelDot::paint(juce::Graphics& g)
{
    if (isVisible())
        CSingleton<ALookAndFeel>::GetInstance()->DrawXYDot(g, mDotPath, isMouseOver());
}
} // namespace Quindel::JuceQuindelLib
