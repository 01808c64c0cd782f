/*
 * Animates the change from one page of a tabbed group to another with a timer. ShowParameterPage
 * compares the current index with the slide's state, picks origin, target and direction, and
 * starts the timer; timerCallback then moves both pages until the last step, hides the old one and
 * sends the signals. While no slide runs, mFromIndex stands for the page at rest, which is why it
 * is updated when a slide ends.
 */
#include "widgets/groups/SlidingTabbedGroupControlled.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// One twelfth, as the steps have always been counted.
constexpr float kStepFraction = 0.083333336f;

void ShowIfHidden(DeclarativeUI::SmartComponent& page)
{
    if (!page.isVisible())
        page.setVisible(true);
}
} // namespace

SlidingTabbedGroupControlled::SlidingTabbedGroupControlled(const std::string& name, bool selectOnMouseEntry,
                                                           IParameterControllerGenerator* generator,
                                                           std::int32_t paramId)
    : TabbedGroupControlled(name, selectOnMouseEntry, generator, paramId)
{
}

SlidingTabbedGroupControlled::~SlidingTabbedGroupControlled()
{
    // Stopped before the members go, so that no callback can reach a partly destroyed object.
    stopTimer();
}

// Two parabolas that meet at half way: step 3 gives 0.125, step 6 gives 0.5 and step 9 gives
// 0.875.
float SlidingTabbedGroupControlled::Eased(int step)
{
    const float u = static_cast<float>(step) * kStepFraction;
    return u < 0.5f ? 2.0f * u * u : (4.0f - 2.0f * u) * u - 1.0f;
}

void SlidingTabbedGroupControlled::ShowParameterPage()
{
    const int target = CurrentIndex();
    const bool running = isTimerRunning();
    if (running)
    {
        if (target == mToIndex)
        {
            mFirstShown = true;
            return;
        }
        // The page sliding in becomes the origin of the new slide.
        mFromIndex = mToIndex;
    }
    else if (target == mFromIndex)
    {
        // The wanted page is already the one at rest. Counting it as shown lets the next change
        // slide.
        mFirstShown = true;
        return;
    }
    mToIndex = target;
    const int count = static_cast<int>(Pages().size());
    if (mToIndex < 0 || mToIndex >= count || mFromIndex < 0 || mFromIndex >= count)
        return;
    // Only the origin stays visible. After a redirect this removes the page that was still sliding
    // out; the timer shows the target again once it is placed.
    for (int index = 0; index < count; ++index)
        if (DeclarativeUI::SmartComponent* page = PageAt(index); index != mFromIndex && page != nullptr)
            if (page->isVisible())
                page->setVisible(false);
    mStep = 0;
    // Counts the steps forward round the cycle. With 5 pages, 4 to 1 is 2 forward and 3 back, so
    // it slides forwards; 0 to 4 is 4 forward and 1 back, so it slides backwards. A tie goes
    // forwards.
    int forward = mToIndex - mFromIndex;
    if (forward < 0)
        forward += count;
    mBackwards = forward > count - forward;
    // A redirected slide keeps its running timer and starts again from step 0.
    if (running)
        return;
    if (mFirstShown)
    {
        startTimer(kStepMilliseconds);
        return;
    }
    mFirstShown = true;
    for (int index = 0; index < count; ++index)
        if (DeclarativeUI::SmartComponent* page = PageAt(index))
            page->setVisible(index == mToIndex);
    mFromIndex = mToIndex;
}

void SlidingTabbedGroupControlled::Place(DeclarativeUI::SmartComponent& from, DeclarativeUI::SmartComponent& to,
                                         int fromX, int toX)
{
    from.setTopLeftPosition(fromX, 0);
    to.setTopLeftPosition(toX, 0);
}

void SlidingTabbedGroupControlled::timerCallback()
{
    ++mStep;
    DeclarativeUI::SmartComponent* from = PageAt(mFromIndex);
    if (from == nullptr)
    {
        stopTimer();
        return;
    }
    const int width = from->getWidth();
    if (mStep >= kSteps)
    {
        // The timer is stopped and mFromIndex updated before the signals go out, so a handler that
        // asks for another page finds the group at rest.
        stopTimer();
        from->setVisible(false);
        if (DeclarativeUI::SmartComponent* to = PageAt(mToIndex))
        {
            to->setTopLeftPosition(0, 0);
            mFromIndex = mToIndex;
        }
        mSwitchVisible(mFromIndex);
        mChangeFinishedForComponent(mFromIndex);
        return;
    }
    const float eased = Eased(mStep);
    DeclarativeUI::SmartComponent* to = PageAt(mToIndex);
    if (to == nullptr)
        return;
    // With a width of 240, step 3 has travelled 30. Backwards puts the old page at 30 and the new
    // one at -210; forwards puts them at -30 and 210.
    const auto travelled = static_cast<float>(width) * eased;
    if (mBackwards)
    {
        // The old page leaves to the right, the new one enters from the left.
        const auto x = static_cast<int>(travelled);
        Place(*from, *to, x, x - width);
    }
    else
    {
        const auto x = static_cast<int>(static_cast<float>(width) - travelled);
        Place(*from, *to, x - width, x);
    }
    // Placed first and shown afterwards, so the new page does not appear at a stale position.
    ShowIfHidden(*from);
    ShowIfHidden(*to);
}

void SlidingTabbedGroupControlled::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    stopTimer();
    TabbedGroupControlled::onSmartComponentDeleted(component);
}
} // namespace Quindel::JuceQuindelLib
