// The tooltip managers' reactions over a bubble, the message area and the
// bound message area; their timers are driven by direct calls.
#include "LogLines.h"
#include "ManualClock.h"
#include "ParameterTestSupport.h"
#include "SmartComponentTestSupport.h"

#include "TestSupport/LogCapture.h"
#include "widgets/combos/Combobox.h"
#include "widgets/messages/MessageManagerControlled.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/messages/TextTooltipManager.h"
#include "widgets/messages/Tooltip.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using Quindel::JuceQuindelLib::Testing::BasicControllers;

// A component that tells how many listeners it has.
class ProbeComponent : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    // Reads the list inherited from SmartComponent, so a test can see a double registration or one
    // left behind.
    std::size_t ListenerCount() const { return mListeners.size(); }
};

// A bound component that is not a combo box.
class BoundProbe : public ProbeComponent, public IViewControlled
{
public:
    // ProbeComponent comes first among the bases, so the component part is already constructed
    // when `this` is handed to IViewControlled.
    BoundProbe(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId)
        : ProbeComponent(name), IViewControlled(generator, paramId, this)
    {
    }
    void OnParameterChanged(std::int32_t) override {}
};

class TooltipTest : public ::testing::Test
{
protected:
    TooltipTest()
    {
        // The descriptors live in a singleton that outlasts a single test. Dropping it here and
        // again in the destructor keeps parameters declared by one test, such as 7 and 8 below,
        // out of the next.
        CSingleton<BasicParametersDescriptors>::Kill();
        ParameterDescriptor mode;
        mode.mName = "Mode";
        mode.mIsDiscrete = true;
        mode.mTextArray = {"off", "on"};
        // The value picks from the two texts: 1.0 reads as "on" and 0.0 as "off". The parameter
        // manager's expected texts rest on this.
        mode.mValue = 1.0f;
        CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(1, mode);
        mParent.setSize(200, 100);
        mParent.addAndMakeVisible(mWidget);
        mWidget.setBounds(10, 10, 20, 20);
        mWidget.SetTooltip("Hello");
    }
    ~TooltipTest() override { CSingleton<BasicParametersDescriptors>::Kill(); }

    // A message area attached to the parent, as the builder leaves it.
    template <typename Area>
    void Attach(Area& area)
    {
        // A strip along the bottom of the 200 by 100 parent: y 80 plus height 20 reaches its lower
        // edge. The notification is later expected to have these same bounds.
        area.setBounds(0, 80, 200, 20);
        mParent.addAndMakeVisible(area);
        area.UpdateAfterChildrenLoading();
    }

    // The event is made from mWidget, yet tests also pass it for other components: the handlers
    // receive the component they act on as a separate argument.
    juce::MouseEvent Event() { return MakeMouseEvent(mWidget, 1, 1); }

    Quindel::Testing::LogCapture mLog;
    BasicControllers mControllers;
    SmartComponent mParent{"parent"};
    ProbeComponent mWidget{"widget"};
};

TEST_F(TooltipTest, EnterShowsTheBubbleAtOnceAndStartsTheRefresh)
{
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    manager.AddComponent(&mWidget, &mWidget);
    EXPECT_EQ(manager.GetListenerName(), "Tooltip_Listener");
    manager.onSmartComponentMouseEnter(&mWidget, Event());
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_EQ(manager.GetCurrent(), &mWidget);
    EXPECT_TRUE(manager.isTimerRunning());
    EXPECT_EQ(manager.getTimerInterval(), 50);
}

TEST_F(TooltipTest, ExitSetsTheBubblesHideTimeAndStartsItsTimer)
{
    // With the clock held at 7000, the exit's delay of 50 ms gives an exact hide time of 7050. The
    // bubble is not hidden by the exit itself; its own 77 ms timer takes over while the manager's
    // refresh stops and its current component is cleared.
    const Quindel::JuceQuindelLib::Testing::ManualClock clock(7000);
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    manager.AddComponent(&mWidget, &mWidget);
    manager.onSmartComponentMouseEnter(&mWidget, Event());
    manager.onSmartComponentMouseExit(&mWidget, Event());
    EXPECT_EQ(bubble.GetHideTime(), 7050u);
    EXPECT_TRUE(bubble.isTimerRunning());
    EXPECT_EQ(bubble.getTimerInterval(), 77);
    EXPECT_FALSE(manager.isTimerRunning());
    EXPECT_EQ(manager.GetCurrent(), nullptr);
}

TEST_F(TooltipTest, DoubleClickShowsAtOnceMouseUpChangesNothing)
{
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    manager.AddComponent(&mWidget, &mWidget);
    manager.onSmartComponentDoubleClicked(&mWidget, Event());
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_EQ(manager.GetCurrent(), &mWidget);
    EXPECT_TRUE(manager.isTimerRunning());
    manager.onSmartComponentMouseUp(&mWidget, Event());
    EXPECT_TRUE(bubble.isVisible());
    // A hide time of 0 means that none is set, so mouse up has neither hidden the bubble nor
    // scheduled a hide.
    EXPECT_EQ(bubble.GetHideTime(), 0u);
    EXPECT_EQ(manager.GetCurrent(), &mWidget);
    EXPECT_TRUE(manager.isTimerRunning());
}

TEST_F(TooltipTest, ParameterManagerExitHidesAPlainMessageArea)
{
    MessageManager area("Message Manager");
    Attach(area);
    // The knob is never added to the parent here; the message area shows its tooltip all the same,
    // since the notification takes its place from the area.
    BoundProbe knob("knob", &mControllers, 1);
    ParamTooltipManager manager(&area);
    manager.AddComponent(&knob, &knob);
    manager.onSmartComponentMouseEnter(&knob, Event());
    ASSERT_TRUE(area.GetNotification().isVisible());
    manager.onSmartComponentMouseExit(&knob, Event());
    // Unlike the bubble, which gets a hide time on exit, the plain message area is hidden within
    // the exit call.
    EXPECT_FALSE(area.GetNotification().isVisible());
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_FALSE(manager.isTimerRunning());
}

TEST_F(TooltipTest, BubbleFadesOnlyOnceItsHideTimeHasPassed)
{
    Tooltip bubble;
    bubble.ShowTooltip(&mWidget, "Hello");
    // The hide time lies a minute ahead, so a tick now finds it not yet reached and must leave the
    // timer running.
    bubble.HideAfter(60000);
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isTimerRunning());
    // A negative delay resets the hide time to 0 instead of setting one in the past. The next tick
    // must treat 0 as "no hide time", not as a moment long gone, and so keeps the timer running.
    bubble.HideAfter(-1);
    EXPECT_EQ(bubble.GetHideTime(), 0u);
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isTimerRunning());
}

TEST_F(TooltipTest, MessageAreaShowsTheTooltipTextAndHidesAtOnce)
{
    MessageManager area("Message Manager");
    Attach(area);
    TextTooltipManager manager(&area);
    manager.AddComponent(&mWidget, &mWidget);
    manager.onSmartComponentMouseEnter(&mWidget, Event());
    EXPECT_TRUE(area.GetNotification().isVisible());
    EXPECT_EQ(area.GetNotification().GetText(), "Hello");
    // The notification fills the area's own rectangle as set in Attach(), whatever the position of
    // the hovered widget.
    EXPECT_EQ(area.GetNotification().getBounds(), juce::Rectangle<int>(0, 80, 200, 20));
    manager.onSmartComponentMouseExit(&mWidget, Event());
    EXPECT_FALSE(area.GetNotification().isVisible());
}

TEST_F(TooltipTest, ParameterManagerWritesTitleAndValueTextIntoTheMessageArea)
{
    MessageManager area("Message Manager");
    Attach(area);
    BoundProbe knob("knob", &mControllers, 1);
    mParent.addAndMakeVisible(knob);
    ParamTooltipManager manager(&area);
    manager.AddComponent(&knob, &knob);
    manager.onSmartComponentMouseEnter(&knob, Event());
    // No title has been set on the knob yet, so the descriptor's name "Mode" stands in front of
    // the value text.
    EXPECT_EQ(area.GetNotification().GetText(), "Mode: on");
    knob.SetTitle("Switch");
    CSingleton<BasicParametersDescriptors>::GetInstance()->SetValue(1, 0.0f, false);
    // The tick builds the text anew from the view and the descriptor, so both changes show
    // together: the title "Switch" takes the place of "Mode", and the value 0.0 turns "on" into
    // "off".
    manager.timerCallback();
    EXPECT_EQ(area.GetNotification().GetText(), "Switch: off");
}

TEST_F(TooltipTest, ParameterManagerShowsNothingOnABubble)
{
    Tooltip bubble;
    BoundProbe knob("knob", &mControllers, 1);
    mParent.addAndMakeVisible(knob);
    ParamTooltipManager manager(&bubble);
    manager.AddComponent(&knob, &knob);
    manager.onSmartComponentMouseEnter(&knob, Event());
    EXPECT_FALSE(bubble.isVisible());
    // The knob becomes current although nothing is displayed, so GetCurrent() alone does not tell
    // whether a tooltip is on screen.
    EXPECT_EQ(manager.GetCurrent(), &knob);
}

TEST_F(TooltipTest, BoundMessageAreaFollowsTheHoveredViewWithoutTheManagersTimer)
{
    // The fixture declares only parameter 1; the two ids that the bound area is given are declared
    // before the area is built.
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(7, ParameterDescriptor{});
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(8, ParameterDescriptor{});
    MessageManagerControlled area("Message Manager", &mControllers, {7, 8});
    Attach(area);
    BoundProbe knob("knob", &mControllers, 1);
    BoundProbe other("other", &mControllers, 1);
    ParamTooltipManager manager(&area);
    manager.AddComponent(&knob, &knob);
    manager.AddComponent(&other, &other);
    manager.onSmartComponentMouseEnter(&knob, Event());
    // The bound area refreshes on its own 20 ms timer, so the manager leaves its 50 ms one stopped
    // but still tracks the current component.
    EXPECT_FALSE(manager.isTimerRunning());
    EXPECT_EQ(manager.GetCurrent(), &knob);
    EXPECT_TRUE(area.isTimerRunning());
    EXPECT_EQ(area.getTimerInterval(), 20);
    // An exit from a component that is not the current one is ignored. Otherwise an exit arriving
    // after the pointer has entered another view would drop that view's tooltip.
    manager.onSmartComponentMouseExit(&other, Event());
    EXPECT_EQ(manager.GetCurrent(), &knob);
    manager.onSmartComponentMouseExit(&knob, Event());
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_FALSE(area.isTimerRunning());
    // A tag of -1 stands for no hovered view. The bound area then stays visible with an empty
    // text, where the plain message area would hide its notification.
    EXPECT_EQ(area.GetHoveredTag(), -1);
    EXPECT_TRUE(area.GetNotification().isVisible());
    EXPECT_EQ(area.GetNotification().GetText(), "");
}

TEST_F(TooltipTest, ComboBoxClickHidesTheDisplayOtherClicksShow)
{
    Tooltip bubble;
    ParamTooltipManager manager(&bubble);
    TextTooltipManager texts(&bubble);
    Combobox combo("combo", &mControllers, 1);
    BoundProbe knob("knob", &mControllers, 1);
    manager.AddComponent(&combo, &combo);
    manager.AddComponent(&knob, &knob);
    // The parameter manager shows nothing on a bubble, so the bubble is made visible by hand;
    // otherwise the check that the click hides it would pass without the click doing anything.
    bubble.setVisible(true);
    manager.onSmartComponentClicked(&combo, Event());
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_FALSE(manager.isTimerRunning());
    manager.onSmartComponentClicked(&knob, Event());
    EXPECT_EQ(manager.GetCurrent(), &knob);
    EXPECT_TRUE(manager.isTimerRunning());
    // The text manager only hides on a click.
    texts.AddComponent(&mWidget, &mWidget);
    // Entering first makes the widget current and starts the refresh, so the click has something
    // to clear.
    texts.onSmartComponentMouseEnter(&mWidget, Event());
    texts.onSmartComponentClicked(&mWidget, Event());
    EXPECT_EQ(texts.GetCurrent(), nullptr);
    EXPECT_FALSE(texts.isTimerRunning());
}

TEST_F(TooltipTest, DragStartsTheRefreshWhenIdleOnlyForParameterTooltips)
{
    Tooltip bubble;
    ParamTooltipManager manager(&bubble);
    TextTooltipManager texts(&bubble);
    BoundProbe knob("knob", &mControllers, 1);
    manager.AddComponent(&knob, &knob);
    texts.AddComponent(&mWidget, &mWidget);
    // No enter comes before this drag: the drag itself makes the knob current and starts the
    // refresh. The text manager, given the same call below, stays idle.
    manager.onSmartComponentMouseDrag(&knob, Event());
    EXPECT_EQ(manager.GetCurrent(), &knob);
    EXPECT_TRUE(manager.isTimerRunning());
    texts.onSmartComponentMouseDrag(&mWidget, Event());
    EXPECT_EQ(texts.GetCurrent(), nullptr);
    EXPECT_FALSE(texts.isTimerRunning());
    EXPECT_FALSE(bubble.isVisible());
}

TEST_F(TooltipTest, RegisteringTwiceLogsAndKeepsTheFirstTarget)
{
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    ProbeComponent other("other");
    manager.AddComponent(&mWidget, &mWidget);
    manager.AddComponent(&mWidget, &other);
    EXPECT_EQ(manager.GetRegistered().at(&mWidget), &mWidget);
    // The second call must not add the manager as a listener again, or the component would hold
    // two entries for one manager and report each event twice.
    EXPECT_EQ(mWidget.ListenerCount(), 1u);
    // The component's name follows the message with no space between them, hence "managerwidget".
    EXPECT_EQ(mLog.Matching({"gui", "error", "Component already recorded in tooltip managerwidget"}).size(), 1u);
}

TEST_F(TooltipTest, CurrentMissingFromTheMapLogsAndKeepsRefreshing)
{
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    // The widget was never registered, so the manager has a current component with no entry in its
    // map. That gives one log line and no bubble, but the refresh timer is started regardless.
    manager.onSmartComponentDoubleClicked(&mWidget, Event());
    EXPECT_EQ(mLog.Matching({"Component widget not found in map, should never happened"}).size(), 1u);
    EXPECT_TRUE(manager.isTimerRunning());
    EXPECT_FALSE(bubble.isVisible());
}

TEST_F(TooltipTest, DestroyingAManagerLeavesNoListenerOnItsComponents)
{
    Tooltip bubble;
    // Declared outside the inner block, so that both components outlive the manager and their
    // listener lists can still be read after it is gone.
    ProbeComponent other("other");
    {
        TextTooltipManager manager(&bubble);
        manager.AddComponent(&mWidget, &mWidget);
        manager.AddComponent(&other, &other);
        EXPECT_EQ(mWidget.ListenerCount(), 1u);
    }
    EXPECT_EQ(mWidget.ListenerCount(), 0u);
    EXPECT_EQ(other.ListenerCount(), 0u);
}

TEST_F(TooltipTest, DestroyedComponentLeavesTheManager)
{
    Tooltip bubble;
    TextTooltipManager manager(&bubble);
    {
        // Here the component dies first, while it is the current one. The manager must drop it
        // from the map, clear the current pointer and stop the timer, or the next tick would reach
        // a destroyed object.
        ProbeComponent gone("gone");
        manager.AddComponent(&gone, &gone);
        manager.onSmartComponentMouseEnter(&gone, MakeMouseEvent(gone, 0, 0));
    }
    EXPECT_TRUE(manager.GetRegistered().empty());
    EXPECT_EQ(manager.GetCurrent(), nullptr);
    EXPECT_FALSE(manager.isTimerRunning());
}

TEST_F(TooltipTest, DisabledManagerShowsNothing)
{
    MessageManager area("Message Manager");
    Attach(area);
    TextTooltipManager manager(&area);
    manager.AddComponent(&mWidget, &mWidget);
    // Disabling comes after registration, so the widget is known to the manager and the disabled
    // state alone keeps the tooltip away.
    manager.SetEnabled(false);
    manager.onSmartComponentMouseEnter(&mWidget, Event());
    EXPECT_FALSE(area.GetNotification().isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
