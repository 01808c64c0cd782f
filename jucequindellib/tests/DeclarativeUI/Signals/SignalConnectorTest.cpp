/*
 * Checks how signals and slots are joined and parted by name, judging each call by its result and
 * by the log lines it leaves. The fixture offers one source and two destinations that write into
 * one shared journal, so a test connects by name, emits by type code and compares the journal with
 * the calls it expects. Different refusals return the same false, so category, level and text of
 * the log line tell them apart. The closing test leaves the fixture aside and checks how
 * connection keys are ordered.
 */
#include "DeclarativeUI/Signals/SignalConnector.h"

#include "LogLines.h"
#include "SignalTestObjects.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::LogCapture;
using Testing::ExpectedCall;
using Testing::TestDestination;
using Testing::TestSource;

// A source and two destinations, with every log line of the categories kept.
class SignalConnectorTest : public ::testing::Test
{
protected:
    // The tests count notices and warnings as well as errors, so both categories are opened down
    // to debug before each test body runs.
    void SetUp() override { Quindel::Testing::SetLogThresholds(mTemp, "internal debug\ndescription debug\n"); }

    std::string SignalName(int type) const { return "S" + std::to_string(type); }
    std::string SlotName(int type) const { return "T" + std::to_string(type); }

    std::vector<std::string> LinesEndingWith(const std::string& category, const std::string& level,
                                             const std::string& text) const
    {
        return Testing::MessagesEndingWith(mLog, category, level, text);
    }

    Quindel::Testing::TempFolder mTemp;
    LogCapture mLog;
    // Must stay declared above the two destinations: members are initialised in declaration order,
    // and both destinations copy this pointer.
    std::shared_ptr<std::vector<std::string>> mJournal = std::make_shared<std::vector<std::string>>();
    TestSource mSource;
    TestDestination mFirst{"first", mJournal};
    TestDestination mSecond{"second", mJournal};
};

TEST_F(SignalConnectorTest, ConnectsOnlyEqualTypeCodes)
{
    // Tries all 81 pairs of codes 0 to 8. Only the nine pairs with equal codes may connect, for
    // example S3 with T3 but not S3 with T4.
    for (int signal = 0; signal <= 8; ++signal)
        for (int slot = 0; slot <= 8; ++slot)
        {
            SCOPED_TRACE("signal code " + std::to_string(signal) + ", slot code " + std::to_string(slot));
            // Without this, refusals of earlier pairs would be counted for the current one.
            mLog.mLines.clear();
            SignalConnector connector(&mSource, &mFirst);
            const bool connected = connector.Connect(SignalName(signal), SlotName(slot));
            EXPECT_EQ(connected, signal == slot);
            const auto refused =
                LinesEndingWith("description", "error", "This signal type is not compatible with this slot type");
            EXPECT_EQ(refused.size(), signal == slot ? 0u : 1u);
        }
    // The connectors above are gone by now, yet the nine accepted connections still deliver. A
    // wrongly accepted pair would add a second entry to the journal.
    for (int type = 0; type <= 8; ++type)
    {
        mJournal->clear();
        mSource.Emit(type);
        EXPECT_EQ(*mJournal, std::vector<std::string>{ExpectedCall("first", type)}) << "code " << type;
    }
}

TEST_F(SignalConnectorTest, JoinsOnePairOnce)
{
    SignalConnector connector(&mSource, &mFirst);
    EXPECT_TRUE(connector.Connect("S1", "T1"));
    EXPECT_FALSE(connector.Connect("S1", "T1"));
    EXPECT_EQ(Testing::LoggedMessages(mLog, "internal", "error"),
              std::vector<std::string>{"connection already exists"});
    // The refused second attempt must not have hooked the slot up again, which would show as two
    // journal entries.
    mSource.Emit(1);
    EXPECT_EQ(*mJournal, std::vector<std::string>{ExpectedCall("first", 1)});
}

TEST_F(SignalConnectorTest, CallsDestinationsInConnectionOrder)
{
    // The connector is a temporary that dies at the end of the statement, while the connection
    // stays. Connecting the second destination first keeps the expected order apart from the order
    // of declaration.
    EXPECT_TRUE(SignalConnector(&mSource, &mSecond).Connect("S4", "T4"));
    EXPECT_TRUE(SignalConnector(&mSource, &mFirst).Connect("S4", "T4"));
    mSource.Emit(4);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*mJournal, (std::vector<std::string>{ExpectedCall("second", 4), ExpectedCall("first", 4)}));
    EXPECT_EQ(mSource.GetConnections().size(), 2u);
}

TEST_F(SignalConnectorTest, DisconnectsAndConnectsAgain)
{
    SignalConnector connector(&mSource, &mFirst);
    // Parting a pair that was never joined returns false and is logged as a notice, not as an
    // error.
    EXPECT_FALSE(connector.Disconnect("S7", "T7"));
    EXPECT_EQ(LinesEndingWith("internal", "notice", "connection does not exist").size(), 1u);
    EXPECT_TRUE(LinesEndingWith("internal", "notice", "connection does not exist")[0].find(
                    " [ Quindel::JuceQuindelLib::DeclarativeUI::SignalConnector::Disconnect ] ") != std::string::npos);

    EXPECT_TRUE(connector.Connect("S7", "T7"));
    EXPECT_TRUE(connector.Disconnect("S7", "T7"));
    // The emission shows that the slot is really unhooked; the check of the connection table alone
    // would not show that.
    mSource.Emit(7);
    EXPECT_TRUE(mJournal->empty());
    EXPECT_TRUE(mSource.GetConnections().empty());

    EXPECT_TRUE(connector.Connect("S7", "T7"));
    mSource.Emit(7);
    EXPECT_EQ(*mJournal, std::vector<std::string>{ExpectedCall("first", 7)});
}

TEST_F(SignalConnectorTest, ReportsAHandleOfAnotherSignatureWithoutThrowing)
{
    // A signal of () registered under the code of (int), and a slot of (int)
    // registered under the code of ().
    Signals wrongSignal;
    Signal<void()> plain;
    // The code equals that of T1, so the comparison of type codes passes and only the cast of the
    // stored handle can fail.
    wrongSignal.RegisterSignal<void()>("Changed", kSignalInt, &plain);
    Slots wrongSlot;
    wrongSlot.RegisterSlot<void(int)>("Take", kSignalVoid, [](int) {});

    // Starts as true, so the false expected below has to come from Connect itself.
    bool connected = true;
    EXPECT_NO_THROW(connected = SignalConnector(&wrongSignal, &mFirst).Connect("Changed", "T1"));
    EXPECT_FALSE(connected);
    EXPECT_EQ(Testing::LoggedMessages(mLog, "internal", "error"),
              std::vector<std::string>{"any_cast<boost::signals2::signal<??? *> failed "});

    // The mirrored case: S0 and Take share a code, but the slot's handle has another signature.
    // The log is not cleared in between, so the list below still begins with the signal's message.
    EXPECT_NO_THROW(connected = SignalConnector(&mSource, &wrongSlot).Connect("S0", "Take"));
    EXPECT_FALSE(connected);
    EXPECT_EQ(Testing::LoggedMessages(mLog, "internal", "error"),
              (std::vector<std::string>{"any_cast<boost::signals2::signal<??? *> failed ",
                                        "any_cast<boost::signals2::slot<??? *> failed "}));
    // A failed slot cast must leave no entry in the source's connection table.
    EXPECT_TRUE(mSource.GetConnections().empty());
}

TEST_F(SignalConnectorTest, RefusesAnEmptySlotOrANullSignal)
{
    Slots empty;
    // Code and signature are both right here; the slot merely holds no function. It is refused
    // with the same message as a failed cast.
    empty.RegisterSlot<void()>("Nothing", kSignalVoid, Slot<void()>());
    EXPECT_FALSE(SignalConnector(&mSource, &empty).Connect("S0", "Nothing"));
    EXPECT_EQ(mLog.Matching({"any_cast<boost::signals2::slot<??? *> failed "}).size(), 1u);

    Signals nullSignal;
    // Likewise a null signal pointer of the right type is accepted at registration and refused on
    // connecting.
    nullSignal.RegisterSignal<void()>("Gone", kSignalVoid, nullptr);
    EXPECT_FALSE(SignalConnector(&nullSignal, &mFirst).Connect("Gone", "T0"));
    EXPECT_EQ(mLog.Matching({"any_cast<boost::signals2::signal<??? *> failed "}).size(), 1u);
}

TEST_F(SignalConnectorTest, ReportsMissingNames)
{
    SignalSlotEntry signal;
    SignalSlotEntry slot;
    // A missing slot: the lookup warning, then the error.
    EXPECT_FALSE(SignalConnector(&mSource, &mFirst).CheckConnection("S0", "SetText", signal, slot));
    // Stops the test on a wrong count, because the first line is read by index below.
    ASSERT_EQ(mLog.mLines.size(), 2u);
    EXPECT_EQ(LinesEndingWith("internal", "warning", "this slot is not registered: SetText").size(), 1u);
    EXPECT_EQ(LinesEndingWith("description", "error", "This signal or slot does not exist in this component").size(),
              1u);
    EXPECT_NE(mLog.mLines[0].find("this slot is not registered"), std::string::npos);

    // A missing signal: the slot is not looked up.
    mLog.mLines.clear();
    // Only the case differs from the registered S0, so signal names are matched exactly.
    EXPECT_FALSE(SignalConnector(&mSource, &mFirst).Connect("s0", "T0"));
    ASSERT_EQ(mLog.mLines.size(), 2u);
    EXPECT_EQ(LinesEndingWith("internal", "warning", "this signal is not registered: s0").size(), 1u);
    EXPECT_TRUE(mLog.Matching({"this slot is not registered"}).empty());
}

TEST_F(SignalConnectorTest, RefusesObjectsThatAreNoSourceOrNoDestination)
{
    // Null on either side is accepted by the constructor; Connect then returns false with the same
    // error as for an unregistered name.
    EXPECT_FALSE(SignalConnector(nullptr, &mFirst).Connect("S0", "T0"));
    EXPECT_FALSE(SignalConnector(&mSource, nullptr).Connect("S0", "T0"));
    EXPECT_EQ(LinesEndingWith("description", "error", "This signal or slot does not exist in this component").size(),
              2u);
}

TEST_F(SignalConnectorTest, RefusesAnUnknownTypeCode)
{
    Signals source;
    Signal<void()> signal;
    // Code 9 lies just past the codes 0 to 8 that TestSource registers. Both sides carry it, so
    // the refusal is not one of unequal types.
    source.RegisterSignal<void()>("Odd", 9, &signal);
    Slots destination;
    destination.RegisterSlot<void()>("Odd", 9, []() {});
    EXPECT_FALSE(SignalConnector(&source, &destination).Connect("Odd", "Odd"));
    EXPECT_FALSE(SignalConnector(&source, &destination).Disconnect("Odd", "Odd"));
    // One line comes from Connect and one from Disconnect.
    EXPECT_EQ(LinesEndingWith("description", "error", "This signal type does not exist").size(), 2u);
}

TEST_F(SignalConnectorTest, RemovesOnlyItsOwnConnections)
{
    ASSERT_TRUE(SignalConnector(&mSource, &mFirst).Connect("S2", "T2"));
    // Taken as a copy, because removing the connection below would invalidate a reference into the
    // table.
    const ConnectionKey key = *mSource.GetConnections().begin();
    EXPECT_EQ(key.mSignalName, "S2");
    EXPECT_EQ(key.mSlotName, "T2");
    EXPECT_EQ(key.mDestination, &mFirst);
    EXPECT_EQ(key.mSource, &mSource);

    TestSource other;
    // This source has no connections, so a key that belongs to another source finds nothing to
    // remove.
    EXPECT_FALSE(other.RemoveConnection(key));
    // Each altered copy differs from the real key in one pointer, and null there is enough for a
    // refusal.
    ConnectionKey noDestination = key;
    noDestination.mDestination = nullptr;
    EXPECT_FALSE(mSource.RemoveConnection(noDestination));
    ConnectionKey noSource = key;
    noSource.mSource = nullptr;
    EXPECT_FALSE(mSource.RemoveConnection(noSource));

    // Success here also proves that the three refused calls left the connection in place.
    EXPECT_TRUE(mSource.RemoveConnection(key));
    EXPECT_TRUE(mSource.GetConnections().empty());
    // Removal by key unhooks the slot as well as dropping the table entry.
    mSource.Emit(2);
    EXPECT_TRUE(mJournal->empty());
}

TEST(ConnectionKeyTest, OrdersBySourceSignalDestinationThenSlot)
{
    // Addresses within one array have a defined order, so element 0 compares below element 1.
    Signals sources[2];
    Slots destinations[2];
    Signals* source = &sources[0];
    Slots* destination = &destinations[0];
    // The braces list slot name, destination, signal name and source, the reverse of the order in
    // which they are compared.
    const ConnectionKey key{"b", destination, "b", source};
    // Each member decides only when the ones before it are equal.
    EXPECT_TRUE((key < ConnectionKey{"a", nullptr, "a", &sources[1]}));
    // The sources are equal, so signal b before c decides, although slot b comes after a.
    EXPECT_TRUE((key < ConnectionKey{"a", nullptr, "c", source}));
    EXPECT_TRUE((key < ConnectionKey{"a", &destinations[1], "b", source}));
    EXPECT_TRUE((key < ConnectionKey{"c", destination, "b", source}));
    // A key is not less than itself, as the strict order of sorted containers demands.
    EXPECT_FALSE((key < key));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
