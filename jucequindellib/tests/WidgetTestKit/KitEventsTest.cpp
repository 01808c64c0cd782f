/*
 * Tests the test kit's own helpers for mouse events, modifier keys, timers and painting, since
 * other tests rely on what they report. Small components and timers defined here record what
 * reaches them: MouseJournal turns each call into a text line, ThreeTicks counts its callbacks,
 * and HalfRed paints a known area. The tests then compare these records with exact expected
 * values.
 */
#include "MouseEvents.h"
#include "Painting.h"
#include "Timers.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Writes what each mouse call received.
class MouseJournal : public juce::Component
{
public:
    void mouseDown(const juce::MouseEvent& event) override { Record("down", event); }
    void mouseDrag(const juce::MouseEvent& event) override { Record("drag", event); }
    void mouseUp(const juce::MouseEvent& event) override { Record("up", event); }

    std::vector<std::string> mLines;

private:
    // Builds lines such as "drag 2, 2 from 1, 1 dragged shift": the call, the position, the press
    // position, then the flags in a fixed order. The left button isn't written, so a plain left
    // press shows no flag.
    void Record(const std::string& call, const juce::MouseEvent& event)
    {
        mLines.push_back(call + " " + event.position.toString().toStdString() + " from " +
                         event.mouseDownPosition.toString().toStdString() +
                         (event.mouseWasDraggedSinceMouseDown() ? " dragged" : "") +
                         (event.mods.isRightButtonDown() ? " right" : "") + (event.mods.isShiftDown() ? " shift" : ""));
    }
};

TEST(MouseEventMaking, EveryFieldAsGiven)
{
    // The values all differ from one another, so a setter that wrote to the wrong field would
    // show.
    juce::Component component;
    const juce::MouseEvent event = MouseEventMaker(component, 5.5f, 6.0f)
                                       .DownAt(1.0f, 2.0f)
                                       .RightButton()
                                       .WithKeys(juce::ModifierKeys::ctrlModifier)
                                       .Clicks(2)
                                       .Dragged()
                                       .At(juce::Time(1234));
    EXPECT_EQ(event.position, juce::Point<float>(5.5f, 6.0f));
    EXPECT_EQ(event.mouseDownPosition, juce::Point<float>(1.0f, 2.0f));
    EXPECT_TRUE(event.mods.isRightButtonDown());
    // RightButton must leave the left button up, not add the right one to it.
    EXPECT_FALSE(event.mods.isLeftButtonDown());
    EXPECT_TRUE(event.mods.isCtrlDown());
    EXPECT_EQ(event.getNumberOfClicks(), 2);
    EXPECT_TRUE(event.mouseWasDraggedSinceMouseDown());
    EXPECT_EQ(event.eventTime, juce::Time(1234));
    EXPECT_EQ(event.eventComponent, &component);
    EXPECT_EQ(event.originalComponent, &component);
}

TEST(MouseEventMaking, ClicksAndDragsCallTheComponentInOrder)
{
    MouseJournal component;
    ClickAt(component, 3, 4, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    // Two points give two drags, and the release comes at the last point, 9, 1, still carrying the
    // press position 1, 1 and the dragged flag.
    DragThrough(component, {1, 1}, {{2, 2}, {9, 1}},
                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    // With no points to pass through, the release falls on the press position and doesn't count as
    // dragged.
    DragThrough(component, {7, 7}, {});
    EXPECT_EQ(component.mLines, (std::vector<std::string>{
                                    "down 3, 4 from 3, 4 right", "up 3, 4 from 3, 4 right", "down 1, 1 from 1, 1 shift",
                                    "drag 2, 2 from 1, 1 dragged shift", "drag 9, 1 from 1, 1 dragged shift",
                                    "up 9, 1 from 1, 1 dragged shift", "down 7, 7 from 7, 7", "up 7, 7 from 7, 7"}));
}

TEST(ModifierKeysScope, SetForTheScopeThenRestored)
{
    const juce::ModifierKeys before = juce::ModifierKeys::currentModifiers;
    {
        // The scopes are nested to show that leaving the inner one brings back shift, the outer
        // scope's value, and not the state from before both.
        const ScopedModifiers shift(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
        EXPECT_TRUE(juce::ModifierKeys::getCurrentModifiers().isShiftDown());
        {
            const ScopedModifiers none(juce::ModifierKeys{});
            EXPECT_FALSE(juce::ModifierKeys::getCurrentModifiers().isShiftDown());
        }
        EXPECT_TRUE(juce::ModifierKeys::getCurrentModifiers().isShiftDown());
    }
    EXPECT_EQ(juce::ModifierKeys::currentModifiers, before);
}

// Stops itself on its third tick.
class ThreeTicks : public juce::Timer
{
public:
    void timerCallback() override
    {
        // The test is for equality, so a count that already stands at 3 or more goes past the stop
        // and the timer keeps running.
        if (++mTicks == 3)
            stopTimer();
    }
    int mTicks = 0;
};

TEST(TimerDriving, TicksRunTheCallbackWithoutWaiting)
{
    ThreeTicks timer;
    // The timer hasn't been started here; the two ticks come from the helper calling the callback
    // directly.
    FireTimer(timer, 2);
    EXPECT_EQ(timer.mTicks, 2);
    timer.startTimer(1000);
    // Two ticks are already counted, so a single one brings the total to 3 and stops the timer.
    EXPECT_EQ(FireTimerUntilStopped(timer), 1);
    EXPECT_FALSE(timer.isTimerRunning());
    // A stopped timer gets no tick at all, hence 0.
    EXPECT_EQ(FireTimerUntilStopped(timer), 0);
}

TEST(TimerDriving, ATimerThatNeverStopsEndsAtTheLimit)
{
    ThreeTicks timer;
    // The next tick makes the count 4, so the callback's stop is never met and only the limit of 5
    // ends the loop.
    timer.mTicks = 3; // past its stop
    timer.startTimer(1000);
    EXPECT_EQ(FireTimerUntilStopped(timer, 5), 5);
    // Nothing in the callback stopped this timer, so the test does it before the timer goes out of
    // scope.
    timer.stopTimer();
}

// Fills its left half red.
class HalfRed : public DeclarativeUI::SmartComponent
{
public:
    HalfRed() : SmartComponent("half") { setSize(10, 4); }
    void PaintContent(juce::Graphics& graphics) override
    {
        // The rectangle covers x 0 to 4 and y 0 to 3 of the 10 by 4 component.
        graphics.setColour(juce::Colours::red);
        graphics.fillRect(0, 0, 5, 4);
    }
};

TEST(PaintingIntoImages, ACleared32BitImageOfTheComponentsSize)
{
    HalfRed component;
    const juce::Image image = PaintContent(component);
    EXPECT_EQ(image.getFormat(), juce::Image::ARGB);
    EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 10, 4));
    // Pixel 4, 3 is the last corner inside the red area and 5, 0 the first column outside it; the
    // second must stay fully transparent, which shows that the image started out cleared.
    EXPECT_EQ(ArgbAt(image, 4, 3), 0xffff0000u);
    EXPECT_EQ(ArgbAt(image, 5, 0), 0x00000000u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
