#include "DeclarativeUI/Signals/SignalConnector.h"

#include "SignalTestObjects.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::TestDestination;
using Testing::TestSource;

// A destination whose slot counts its calls in a counter that outlives it,
// so that a call after its destruction shows even without a sanitizer.
class CountingDestination : public Slots
{
public:
    explicit CountingDestination(std::shared_ptr<int> calls)
    {
        RegisterSlot<void(int)>("Count", kSignalInt, [calls](int) { ++*calls; });
    }
};

// An object that is both, connected to itself, as components are.
class SelfWired : public Signals, public Slots
{
public:
    SelfWired()
    {
        RegisterSignal<void()>("Clicked", kSignalVoid, &mClicked);
        RegisterSlot<void()>("Count", kSignalVoid, [this]() { ++mCalls; });
    }

    Signal<void()> mClicked;
    int mCalls = 0;
};

TEST(SignalLifetimeTest, ADestroyedDestinationIsNoLongerCalled)
{
    TestSource source;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto calls = std::make_shared<int>(0);
    auto destination = std::make_unique<TestDestination>("gone", journal);
    auto counting = std::make_unique<CountingDestination>(calls);
    TestDestination staying("staying", journal);
    ASSERT_TRUE(SignalConnector(&source, destination.get()).Connect("S1", "T1"));
    ASSERT_TRUE(SignalConnector(&source, counting.get()).Connect("S1", "Count"));
    ASSERT_TRUE(SignalConnector(&source, &staying).Connect("S1", "T1"));

    destination.reset();
    counting.reset();
    // The destroyed slots would touch freed memory (the sanitizer build
    // reports it) and count a call.
    source.Emit(1);
    EXPECT_EQ(*journal, std::vector<std::string>{Testing::ExpectedCall("staying", 1)});
    EXPECT_EQ(*calls, 0);
    ASSERT_EQ(source.GetConnections().size(), 1u);
    EXPECT_EQ(source.GetConnections().begin()->mDestination, &staying);
}

TEST(SignalLifetimeTest, ADestinationOutlivesItsSource)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    TestDestination destination("kept", journal);
    {
        TestSource source;
        ASSERT_TRUE(SignalConnector(&source, &destination).Connect("S0", "T0"));
    }
    // A new source, possibly at the same address, starts with no connection.
    TestSource source;
    EXPECT_TRUE(SignalConnector(&source, &destination).Connect("S0", "T0"));
    source.Emit(0);
    EXPECT_EQ(journal->size(), 1u);
}

TEST(SignalLifetimeTest, AnObjectWiredToItselfIsDestroyedCleanly)
{
    TestSource outside;
    auto wired = std::make_unique<SelfWired>();
    ASSERT_TRUE(SignalConnector(wired.get(), wired.get()).Connect("Clicked", "Count"));
    ASSERT_TRUE(SignalConnector(&outside, wired.get()).Connect("S0", "Count"));
    wired->mClicked();
    EXPECT_EQ(wired->mCalls, 1);
    wired.reset();
    outside.Emit(0);
    EXPECT_TRUE(outside.GetConnections().empty());
}

TEST(SignalLifetimeTest, AFreshDestinationAtAReusedAddressCanBeConnected)
{
    TestSource source;
    auto calls = std::make_shared<int>(0);
    for (int round = 0; round < 3; ++round)
    {
        CountingDestination destination(calls);
        EXPECT_TRUE(SignalConnector(&source, &destination).Connect("S1", "Count")) << "round " << round;
        source.Emit(1);
    }
    EXPECT_EQ(*calls, 3);
    EXPECT_TRUE(source.GetConnections().empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
