/*
 * Stands in for what a user and the clock would do: answers menus without showing them, makes
 * mouse events and ticks timers by direct calls, so that tests run without waiting.
 */
#include "LocalKit.h"

namespace Quindel::JuceQuindelLib::Testing
{
int ScopedMenuAnswer::Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    Shown shown;
    // The iterator starts before the first item, so next() must run before each getItem().
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        const juce::PopupMenu::Item& item = items.getItem();
        shown.mEntries.push_back({item.itemID, item.text.toStdString(), item.isTicked});
    }
    shown.mTarget = options.getTargetComponent();
    shown.mMinimumWidth = options.getMinimumWidth();
    mShown.push_back(shown);
    return mId;
}

juce::MouseEvent MouseAt(juce::Component& component, float x, float y)
{
    const juce::Point<float> position(x, y);
    // The press position equals the current one, with one click and no drag, so handlers see a
    // plain click.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(), position,
                            juce::Time(), 1, false);
}

void FireTimer(juce::Timer& timer, int times)
{
    // The callback runs on the caller's thread, even when the timer is stopped.
    for (int i = 0; i < times; ++i)
        timer.timerCallback();
}
} // namespace Quindel::JuceQuindelLib::Testing
