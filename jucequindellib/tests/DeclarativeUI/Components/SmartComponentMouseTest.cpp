/*
 * Drives a component's mouse handlers directly with made-up events and checks what listeners,
 * signals and the log receive. Listeners and a slot-based recorder write to one shared journal, so
 * a single comparison proves both the content and the order of the calls across the two channels.
 * The fixture wires everything up before each test. Tests that compare the journal more than once
 * clear it in between, while the log is captured separately and read back at the end.
 */
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LogLines.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::Journal;
using Testing::MakeMouseEvent;
using Testing::RecordingListener;

// Writes the component's mouse signals into the journal.
class SignalRecorder : public Slots
{
public:
    // The slots capture this, so the recorder has to stay at the same address for as long as a
    // component can still emit to it.
    explicit SignalRecorder(Journal journal) : mJournal(std::move(journal))
    {
        RegisterSlot("Text", kSignalString,
                     Slot<void(const std::string&)>([this](const std::string& t) { Add("signal MouseDown " + t); }));
        RegisterSlot("DownVoid", kSignalVoid, Slot<void()>([this] { Add("signal MouseDownVoid"); }));
        RegisterSlot("UpVoid", kSignalVoid, Slot<void()>([this] { Add("signal MouseUpVoid"); }));
        RegisterSlot("DragY", kSignalInt,
                     Slot<void(int)>([this](int y) { Add("signal ComponentDraggedY " + std::to_string(y)); }));
    }

    void Watch(SmartComponent& component)
    {
        // The connector is a local that dies when Watch returns. The connections outlast it, since
        // the tests receive signals long afterwards.
        SignalConnector connector(&component, this);
        connector.Connect("MouseDown", "Text");
        connector.Connect("MouseDownVoid", "DownVoid");
        connector.Connect("MouseUpVoid", "UpVoid");
        connector.Connect("ComponentDraggedY", "DragY");
    }

private:
    void Add(const std::string& entry) { mJournal->push_back(entry); }
    Journal mJournal;
};

// Members are built in declaration order, so the journal exists before the listeners and the
// recorder copy its pointer. The component comes after its parent and is therefore destroyed
// first.
class SmartComponentMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quindel::Testing::SetLogThresholds(mTemp, "gui_event debug\n");
        // The sizes of parent and component reappear in the logged position text, so changing them
        // here breaks the log test.
        mParent.setSize(100, 50);
        mParent.addAndMakeVisible(mComponent);
        mComponent.setBounds(5, 5, 10, 20);
        mComponent.AddListener(&mListeners[0]);
        mComponent.AddListener(&mListeners[1]);
        mRecorder.Watch(mComponent);
    }
    void TearDown() override
    {
        // The listeners go before the component does.
        mComponent.RemoveListener(&mListeners[0]);
        mComponent.RemoveListener(&mListeners[1]);
        mParent.removeChildComponent(&mComponent);
    }

    // The listener calls in pointer order, as the component makes them.
    std::vector<std::string> Calls(const std::string& call) const
    {
        std::vector<std::string> names{"a", "b"};
        if (&mListeners[1] < &mListeners[0])
            std::swap(names[0], names[1]);
        // Array elements lie at rising addresses, so Calls("Clicked") gives "a.Clicked c", then
        // "b.Clicked c".
        return {names[0] + "." + call + " c", names[1] + "." + call + " c"};
    }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
    Journal mJournal = std::make_shared<std::vector<std::string>>();
    SmartComponent mParent{"p"};
    SmartComponent mComponent{"c"};
    RecordingListener mListeners[2] = {{"a", mJournal}, {"b", mJournal}};
    SignalRecorder mRecorder{mJournal};
};

// One component goes through all four combinations of the two flags, so both flags are set anew on
// each pass.
TEST_F(SmartComponentMouseTest, EnabledAndClickOnMouseDownDecideWhatTheListenersHear)
{
    for (const bool enabled : {true, false})
        for (const bool clickOnDown : {false, true})
        {
            SCOPED_TRACE(std::string(enabled ? "enabled" : "disabled") + (clickOnDown ? ", click on down" : ""));
            mComponent.setEnabled(enabled);
            mComponent.SetClickOnMouseDown(clickOnDown);
            // The y of 4 comes back as the value of the drag signal.
            const auto event = MakeMouseEvent(mComponent, 3, 4);
            // Compares the whole journal, so an extra or misplaced entry fails too, then empties
            // it to let the next handler start from nothing.
            auto expectEntries = [this](std::vector<std::string> expected)
            {
                EXPECT_EQ(*mJournal, expected);
                mJournal->clear();
            };
            auto join = [](std::vector<std::string> a, const std::vector<std::string>& b)
            {
                a.insert(a.end(), b.begin(), b.end());
                return a;
            };
            // Drops whatever the two setters above may have recorded.
            mJournal->clear();

            mComponent.mouseDown(event);
            // The signals come first and do not depend on the enabled state; only the listeners
            // are silenced. Enabled with click on down gives six entries: two signals, two
            // Clicked, two MouseDown.
            std::vector<std::string> down{"signal MouseDown c", "signal MouseDownVoid"};
            if (enabled && clickOnDown)
                down = join(down, Calls("Clicked"));
            if (enabled)
                down = join(down, Calls("MouseDown"));
            expectEntries(down);

            // Dragging turns the order round: the listeners hear it before the signal goes out.
            // Disabled, the signal is the only entry.
            mComponent.mouseDrag(event);
            expectEntries(
                join(enabled ? Calls("MouseDrag") : std::vector<std::string>{}, {"signal ComponentDraggedY 4"}));

            mComponent.mouseUp(event);
            // The click moves to the release when it was not sent on the press, so a press and
            // release give each listener exactly one Clicked.
            std::vector<std::string> up{"signal MouseUpVoid"};
            if (enabled && !clickOnDown)
                up = join(up, Calls("Clicked"));
            if (enabled)
                up = join(up, Calls("MouseUp"));
            expectEntries(up);

            // Double click, enter and exit reach the listeners of a disabled component as well.
            mComponent.mouseDoubleClick(event);
            expectEntries(Calls("DoubleClicked"));
            mComponent.mouseEnter(event);
            expectEntries(Calls("MouseEnter"));
            mComponent.mouseExit(event);
            expectEntries(Calls("MouseExit"));
            // A move is logged but tells neither listeners nor signals.
            mComponent.mouseMove(event);
            expectEntries({});
        }
}

TEST_F(SmartComponentMouseTest, EveryHandlerLogsItsVerbAndThePosition)
{
    const auto event = MakeMouseEvent(mComponent, 3, 4);
    mComponent.mouseDown(event);
    mComponent.mouseDrag(event);
    mComponent.mouseUp(event);
    mComponent.mouseDoubleClick(event);
    mComponent.mouseEnter(event);
    mComponent.mouseExit(event);
    mComponent.mouseMove(event);
    // The text before " on component" is a position description with its parent part; the last
    // test but one covers the form without a parent.
    const std::string where = "Component c (x:3,y:4)(w:10,h:20) Parent p (w:100,h:50) on component c";
    std::vector<std::string> expected;
    for (const char* verb : {"Down ", "Drag ", "Up ", "Double Click ", "Enter ", "Exit ", "Move "})
        expected.push_back(verb + where);
    EXPECT_EQ(Testing::LoggedMessages(mLog, "gui_event", "info"), expected);
}

// Without a parent the "Parent" part is left out, and a negative coordinate is printed as it is,
// not clamped to the component.
TEST_F(SmartComponentMouseTest, PositionDescriptionWithoutParent)
{
    SmartComponent alone("alone");
    alone.setSize(7, 8);
    EXPECT_EQ(alone.GetPositionDescription(-1, 2), "Component alone (x:-1,y:2)(w:7,h:8)");
}

TEST_F(SmartComponentMouseTest, AListenerAddedTwiceHearsOnce)
{
    // SetUp has added this listener already. The repeated add must not lead to a second call, and
    // the single removal in TearDown is enough.
    mComponent.AddListener(&mListeners[0]);
    mComponent.mouseEnter(MakeMouseEvent(mComponent, 0, 0));
    EXPECT_EQ(*mJournal, Calls("MouseEnter"));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
