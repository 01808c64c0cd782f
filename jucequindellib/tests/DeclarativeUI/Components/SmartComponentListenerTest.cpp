/*
 * Checks what a SmartComponent tells its listeners about visibility, mouse events and deletion,
 * and what happens when listeners come and go meanwhile. The recording listeners of a test write
 * into one shared journal, so its entries show the order of calls across listeners and components.
 * Listeners are called in the order of their addresses, which differs from run to run, so the
 * tests either count or sort entries or work out who comes first. A component holds plain pointers
 * to its listeners: each must be removed before it dies, unless the component dies first.
 */
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LogLines.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::AddChild;
using Testing::Journal;
using Testing::MakeMouseEvent;
using Testing::RecordingListener;

class SmartComponentListenerTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mTemp, "gui debug\n"); }

    // Counts exact matches wherever they stand, for checks that must not depend on the order of
    // the listeners.
    std::size_t Count(const std::string& entry) const
    {
        return static_cast<std::size_t>(std::count(mJournal->begin(), mJournal->end(), entry));
    }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
    // A shared pointer that is handed to the listeners, so that they all append to the same
    // vector.
    Journal mJournal = std::make_shared<std::vector<std::string>>();
};

// Counts the component's "IsVisible" and "IsNotVisible" emissions.
class VisibilitySignals : public Slots
{
public:
    // The slots are registered by name because SignalConnector joins signals and slots by their
    // names.
    VisibilitySignals()
    {
        RegisterSlot("Shown", kSignalVoid, Slot<void()>([this] { ++mShown; }));
        RegisterSlot("Hidden", kSignalVoid, Slot<void()>([this] { ++mHidden; }));
    }
    int mShown = 0;
    int mHidden = 0;
};

TEST_F(SmartComponentListenerTest, OneVetoKeepsTheVisibilityButEveryListenerIsAsked)
{
    for (const bool startVisible : {true, false})
    {
        SCOPED_TRACE(startVisible ? "visible" : "hidden");
        SmartComponent component("c");
        component.setVisible(startVisible);
        RecordingListener refusing("refusing", mJournal);
        RecordingListener agreeing("agreeing", mJournal);
        // One refusal is enough to block the change, even with the other listener agreeing.
        refusing.mAllowVisibility = false;
        // The refusing listener is asked first or last, whatever the addresses.
        component.AddListener(&refusing);
        component.AddListener(&agreeing);
        VisibilitySignals signals;
        SignalConnector connector(&component, &signals);
        ASSERT_TRUE(connector.Connect("IsVisible", "Shown"));
        ASSERT_TRUE(connector.Connect("IsNotVisible", "Hidden"));
        mJournal->clear();

        if (startVisible)
            component.CloseComponent("");
        else
            component.OpenComponent("");

        // The journal entry ends with the visibility asked for: 0 when closing, 1 when opening.
        const std::string asked = startVisible ? " c 0" : " c 1";
        EXPECT_EQ(Count("refusing.CanBeVisible" + asked), 1u);
        EXPECT_EQ(Count("agreeing.CanBeVisible" + asked), 1u);
        EXPECT_EQ(mJournal->size(), 2u) << "no visibility change is told";
        EXPECT_EQ(component.isVisible(), startVisible);
        // The veto holds back only the real visibility; the component still remembers what was
        // requested.
        EXPECT_EQ(component.IsVisibleRequested(), !startVisible);
        // The signals follow the request too: closing a visible component emits "IsNotVisible"
        // once, although it stays visible.
        EXPECT_EQ(signals.mShown, startVisible ? 0 : 1);
        EXPECT_EQ(signals.mHidden, startVisible ? 1 : 0);
        // Both listeners are declared after the component and are destroyed before it, so they
        // have to be taken off here.
        component.RemoveListener(&refusing);
        component.RemoveListener(&agreeing);
    }
}

TEST_F(SmartComponentListenerTest, AllowedChangeTellsTheComponentAndItsVisibleDescendants)
{
    SmartComponent root("root");
    root.setSize(100, 100);
    root.setVisible(false);
    SmartComponent* shown = AddChild(root, "shown", {0, 0, 10, 10});
    SmartComponent* hiddenChild = AddChild(root, "hidden", {0, 0, 10, 10});
    // A hidden child cuts off its whole branch: neither it nor the grandchild, which isn't hidden
    // itself, is told of the change.
    hiddenChild->setVisible(false);
    SmartComponent* grandchild = AddChild(*hiddenChild, "grandchild", {0, 0, 5, 5});
    RecordingListener listener("l", mJournal);
    for (SmartComponent* c : {&root, shown, hiddenChild, grandchild})
        c->AddListener(&listener);
    mJournal->clear();
    // Only the root is asked for permission; the visible child is just told afterwards.
    root.setVisible(true);
    // Off the desktop nothing is showing.
    EXPECT_EQ(*mJournal, (std::vector<std::string>{"l.CanBeVisible root 1", "l.VisibilityChanged root 0",
                                                   "l.VisibilityChanged shown 0"}));
    for (SmartComponent* c : {&root, shown, hiddenChild, grandchild})
        c->RemoveListener(&listener);
}

TEST_F(SmartComponentListenerTest, DeletingAParentTellsTheListenersOfEveryDescendant)
{
    // The listeners live outside the block, so they are still there when the root's destructor
    // calls them.
    RecordingListener first("first", mJournal);
    RecordingListener second("second", mJournal);
    {
        SmartComponent root("root");
        root.setSize(100, 100);
        SmartComponent* panel = AddChild(root, "panel", {0, 0, 50, 50});
        SmartComponent* button = AddChild(*panel, "button", {0, 0, 10, 10});
        SmartComponent* label = AddChild(root, "label", {50, 50, 10, 10});
        root.AddListener(&first);
        panel->AddListener(&first);
        panel->AddListener(&second);
        button->AddListener(&second);
        label->AddListener(&first);
        mJournal->clear();
    }
    // The order between two listeners of one component depends on their addresses, so the full set
    // is compared sorted. The parts of the order that are fixed are checked below on the journal
    // itself.
    std::vector<std::string> sorted = *mJournal;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"first.Deleted label", "first.Deleted panel", "first.Deleted root",
                                                "second.Deleted button", "second.Deleted panel"}));
    // The root is told first; each child goes before its own children.
    ASSERT_EQ(mJournal->size(), 5u);
    EXPECT_EQ(mJournal->front(), "first.Deleted root");
    const auto at = [this](const std::string& e) { return std::find(mJournal->begin(), mJournal->end(), e); };
    // The iterators point into the journal, so the smaller one is the earlier entry.
    EXPECT_LT(at("second.Deleted panel"), at("second.Deleted button"));
}

TEST_F(SmartComponentListenerTest, ClearingTheChildrenDeletesThem)
{
    RecordingListener listener("l", mJournal);
    SmartComponent root("root");
    root.setSize(10, 10);
    // There is no RemoveListener for this one, since the child is deleted while the listener is
    // still alive.
    AddChild(root, "child", {0, 0, 5, 5})->AddListener(&listener);
    root.ClearSmartChildren();
    EXPECT_EQ(*mJournal, std::vector<std::string>{"l.Deleted child"});
    EXPECT_EQ(root.GetChildCount(), 0u);
    // The child has to leave juce's own child list as well as the component's.
    EXPECT_EQ(root.getNumChildComponents(), 0);
}

TEST_F(SmartComponentListenerTest, ListenersRemovingListenersInsideACallbackAreSafe)
{
    // Inside the deletion callback the first listener to be told removes
    // itself and the other one, and adds a third: the removed one is skipped,
    // the added one not told this time.
    RecordingListener a("a", mJournal);
    RecordingListener b("b", mJournal);
    RecordingListener added("added", mJournal);
    {
        SmartComponent component("c");
        component.AddListener(&a);
        component.AddListener(&b);
        // The listener with the lower address is called first, so the test picks that one to
        // change the list.
        RecordingListener& firstTold = &a < &b ? a : b;
        firstTold.mOnCallback = [&](SmartComponent* c)
        {
            c->RemoveListener(&a);
            c->RemoveListener(&b);
            c->AddListener(&added);
        };
        mJournal->clear();
        // Releasing the mouse runs two rounds, first Clicked and then MouseUp. The change made in
        // the first round decides who is called in the second.
        component.mouseUp(MakeMouseEvent(component, 1, 1));
        // The press is over for the removed ones; the added one hears the next step.
        EXPECT_EQ(*mJournal, (std::vector<std::string>{firstTold.GetListenerName() + ".Clicked c", "added.MouseUp c"}));

        // Restores the starting list for a second run. The callback is still set on the first
        // listener, so the same removals and the addition now happen inside the component's
        // destructor.
        component.RemoveListener(&added);
        component.AddListener(&a);
        component.AddListener(&b);
        mJournal->clear();
    }
    // Only the first listener hears of the deletion: the other was removed before its turn and the
    // third was added too late.
    EXPECT_EQ(mJournal->size(), 1u);
    EXPECT_EQ(std::count(mJournal->begin(), mJournal->end(), "added.Deleted c"), 0);
    EXPECT_EQ(mJournal->front(), (&a < &b ? "a" : "b") + std::string(".Deleted c"));
}

TEST_F(SmartComponentListenerTest, NullAndUnknownListenersAreHarmless)
{
    SmartComponent component("c");
    RecordingListener never("never", mJournal);
    // Adding null is ignored, so the mouse event below has no listener to call.
    component.AddListener(nullptr);
    component.RemoveListener(nullptr);
    component.RemoveListener(&never);
    component.mouseUp(MakeMouseEvent(component, 0, 0));
    EXPECT_TRUE(mJournal->empty());
    // Calls that change nothing write no log line either.
    EXPECT_TRUE(Testing::LoggedMessages(mLog, "gui", "debug").empty());
}

TEST_F(SmartComponentListenerTest, AddAndRemoveAreLoggedWithBothNames)
{
    SmartComponent component("panel");
    RecordingListener listener("layout", mJournal);
    component.AddListener(&listener);
    component.RemoveListener(&listener);
    // The listener is already gone, so this second removal adds no line to the log.
    component.RemoveListener(&listener);
    EXPECT_EQ(Testing::LoggedMessages(mLog, "gui", "debug"),
              (std::vector<std::string>{"Add Listeners for widget panel : layout",
                                        "Remove Listeners for widget panel : layout"}));
}

TEST_F(SmartComponentListenerTest, DefaultListenerNeverVetoes)
{
    // Overrides only the click callback, so the answer to the visibility question comes from the
    // base class.
    struct Plain : ISmartComponentListener
    {
        Plain() : ISmartComponentListener("plain") {}
        void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
    } plain;
    SmartComponent component("c");
    component.AddListener(&plain);
    component.setVisible(true);
    EXPECT_TRUE(component.isVisible());
    EXPECT_EQ(plain.GetListenerName(), "plain");
    component.RemoveListener(&plain);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
