/*
 * Records the last enter or exit heard from the owner and its children, and compares it with the
 * last reported state in a later asynchronous update.
 */
#include "PresetBrowser/Components/MouseEnterGroup.h"

namespace Quindel::JuceQuindelLib
{
MouseEnterGroup::MouseEnterGroup(juce::Component& owner) : mOwner(owner)
{
    mOwner.addMouseListener(&mHelper, true);
}

MouseEnterGroup::~MouseEnterGroup()
{
    mOwner.removeMouseListener(&mHelper);
}

void MouseEnterGroup::Record(bool inside, const juce::MouseEvent& event)
{
    mPending = inside;
    mLastEvent.reset();
    // A MouseEvent cannot be assigned, so the new one is constructed in place.
    mLastEvent.emplace(event.getEventRelativeTo(&mOwner));
    mHelper.triggerAsyncUpdate();
}

void MouseEnterGroup::Deliver()
{
    if (mPending == mInside || !mLastEvent)
        return;
    mInside = mPending;
    if (mInside)
        MouseEnteredGroup(*mLastEvent);
    else
        MouseExitedGroup(*mLastEvent);
}
} // namespace Quindel::JuceQuindelLib
