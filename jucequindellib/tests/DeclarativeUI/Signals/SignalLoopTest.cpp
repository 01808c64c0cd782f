// A signal that comes back to itself while it is being delivered, directly
// or through other signals, is dropped with one line instead of recursing.
#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LogLines.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::LogCapture;
using Strings = std::vector<std::string>;

// Two signals and two slots under a name, wired by the tests; every slot
// call is written into the journal.
class LoopNode : public Signals, public Slots
{
public:
    LoopNode(std::string name, Strings& journal) : mName(std::move(name)), mJournal(journal)
    {
        RegisterSignal<void(int)>("Changed", kSignalInt, &mChanged);
        RegisterSignal<void(int)>("Echo", kSignalInt, &mEcho);
        // Re-emits its own Changed signal with the next value.
        RegisterSlot<void(int)>("Bounce", kSignalInt,
                                [this](int value)
                                {
                                    mJournal.push_back(mName + " Bounce(" + std::to_string(value) + ")");
                                    mChanged(value + 1);
                                });
        // Emits the other signal, which may lead back here.
        RegisterSlot<void(int)>("Relay", kSignalInt,
                                [this](int value)
                                {
                                    mJournal.push_back(mName + " Relay(" + std::to_string(value) + ")");
                                    mEcho(value + 1);
                                });
        RegisterSlot<void(int)>("Hear", kSignalInt,
                                [this](int value)
                                { mJournal.push_back(mName + " Hear(" + std::to_string(value) + ")"); });
    }

    std::string GetSignalsOwnerName() const override { return mName; }

    Signal<void(int)> mChanged;
    Signal<void(int)> mEcho;

private:
    std::string mName;
    Strings& mJournal;
};

class SignalLoopTest : public ::testing::Test
{
protected:
    static void Wire(LoopNode& source, const std::string& signal, LoopNode& destination, const std::string& slot)
    {
        ASSERT_TRUE(SignalConnector(&source, &destination).Connect(signal, slot)) << signal << " -> " << slot;
    }
    Strings Dropped() const { return Testing::LoggedMessages(mLog, kDescriptionLog, "warning"); }

    LogCapture mLog;
    Strings mJournal;
};

TEST_F(SignalLoopTest, ASignalWiredBackToItselfIsDeliveredOnceAndTheRepeatIsDroppedWithOneLine)
{
    LoopNode node("C", mJournal);
    LoopNode listener("L", mJournal);
    Wire(node, "Changed", node, "Bounce");
    Wire(node, "Changed", listener, "Hear");
    node.mChanged(1);
    EXPECT_EQ(mJournal, (Strings{"C Bounce(1)", "L Hear(1)"})) << "every slot hears the first emission once";
    EXPECT_EQ(Dropped(), Strings{"signal Changed of C emitted again while it is being delivered: dropped"});

    mJournal.clear();
    node.mChanged(5);
    EXPECT_EQ(mJournal, (Strings{"C Bounce(5)", "L Hear(5)"})) << "a later emission is delivered again";
}

TEST_F(SignalLoopTest, ALoopThroughAnotherObjectEndsAtTheFirstSignalThatComesBack)
{
    LoopNode first("A", mJournal);
    LoopNode second("B", mJournal);
    // A.Changed -> B.Relay emits B.Echo -> A.Bounce emits A.Changed again.
    Wire(first, "Changed", second, "Relay");
    Wire(second, "Echo", first, "Bounce");
    first.mChanged(1);
    EXPECT_EQ(mJournal, (Strings{"B Relay(1)", "A Bounce(2)"}));
    EXPECT_EQ(Dropped(), Strings{"signal Changed of A emitted again while it is being delivered: dropped"});
}

TEST_F(SignalLoopTest, NestedEmissionsOfOtherSignalsAndOfOtherObjectsStillGoThrough)
{
    // A chain of three objects, each signal emitted once inside the one before.
    LoopNode first("A", mJournal);
    LoopNode second("B", mJournal);
    LoopNode third("C", mJournal);
    Wire(first, "Changed", second, "Bounce");
    Wire(second, "Changed", third, "Bounce");
    Wire(third, "Changed", first, "Hear");
    first.mChanged(1);
    EXPECT_EQ(mJournal, (Strings{"B Bounce(1)", "C Bounce(2)", "A Hear(3)"}));
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(SignalLoopTest, AnEmissionOnAnotherThreadIsNotTakenForARepeat)
{
    LoopNode node("C", mJournal);
    int heardOnThread = 0;
    // The slot emits the same signal on a thread of its own, while this
    // thread is still delivering it.
    ASSERT_TRUE(node.mEcho
                    .connect(
                        [&](int value)
                        {
                            if (value == 1)
                                std::thread([&node] { node.mEcho(2); }).join();
                            else
                                ++heardOnThread;
                        })
                    .connected());
    node.mEcho(1);
    EXPECT_EQ(heardOnThread, 1);
    EXPECT_TRUE(Dropped().empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
