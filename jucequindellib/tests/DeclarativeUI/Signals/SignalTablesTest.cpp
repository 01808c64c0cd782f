/*
 * Checks the tables that keep signals and slots by name, without connecting anything. Entries are
 * registered, looked up again and their handles cast back to the registered type, while the
 * fixture captures the warnings that repeated or unknown names cause. The first registration of a
 * name wins, and a failed lookup leaves the caller's variables as they were.
 */
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include "LogLines.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
class SignalTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mTemp, "internal debug\n"); }

    Quindel::Testing::TempFolder mTemp;
    Quindel::Testing::LogCapture mLog;
};

// A located warning: file, line, the qualified registering function, then the text.
std::regex LocatedWarning(const std::string& file, const std::string& function, const std::string& text)
{
    // Padding after category and level and the digits of the source line are left open, so moving
    // code within the header does not break the match. The arguments go into the pattern unescaped
    // and must be free of special regex characters.
    return std::regex(R"( \| internal +\| warning +\| )" + file + R"(\.h:[0-9]+ \[ )" +
                      "Quindel::JuceQuindelLib::DeclarativeUI::" + function + R"( \] )" + text + "\n$");
}

TEST_F(SignalTablesTest, KeepsTheFirstRegistrationOfAName)
{
    Signals signals;
    Signal<void(int)> first;
    Signal<void(double)> second;
    signals.RegisterSignal<void(int)>("ValueChanged", kSignalInt, &first);
    // Differs from the first registration in both type and handle, so even a partial overwrite
    // would show in the entry.
    signals.RegisterSignal<void(double)>("ValueChanged", kSignalDouble, &second);
    Slots slots;
    int calls = 0;
    // The slots add 1 and 100, so the total of 1 expected below proves that the first one was
    // kept.
    slots.RegisterSlot<void()>("SetText", kSignalVoid, [&calls]() { ++calls; });
    slots.RegisterSlot<void(int)>("SetText", kSignalInt, [&calls](int) { calls += 100; });

    SignalSlotEntry entry;
    ASSERT_TRUE(signals.GetSignal("ValueChanged", entry));
    EXPECT_EQ(entry.mName, "ValueChanged");
    EXPECT_EQ(entry.mType, kSignalInt);
    EXPECT_EQ(boost::any_cast<Signal<void(int)>*>(entry.mHandle), &first);
    int type = -1;
    ASSERT_TRUE(signals.GetType("ValueChanged", type));
    EXPECT_EQ(type, kSignalInt);
    ASSERT_TRUE(slots.GetSlot("SetText", entry));
    EXPECT_EQ(entry.mType, kSignalVoid);
    // The cast throws if the stored handle has any other type.
    boost::any_cast<Slot<void()>>(entry.mHandle)();
    EXPECT_EQ(calls, 1);

    // One warning for each repeated name; the successful lookups in between log nothing.
    ASSERT_EQ(mLog.mLines.size(), 2u);
    EXPECT_TRUE(
        std::regex_search(mLog.mLines[0], LocatedWarning("Signals", "Signals::RegisterSignal",
                                                         "signal is registered for the second time : ValueChanged")))
        << mLog.mLines[0];
    EXPECT_TRUE(std::regex_search(mLog.mLines[1], LocatedWarning("Slots", "Slots::RegisterSlot",
                                                                 "slot is registered for the second time : SetText")))
        << mLog.mLines[1];
}

TEST_F(SignalTablesTest, LooksNamesUpExactly)
{
    Signals signals;
    Signal<void()> signal;
    signals.RegisterSignal<void()>("SetText", kSignalVoid, &signal);
    Slots slots;
    // The same name as the signal is no conflict, since signals and slots have separate tables.
    slots.RegisterSlot<void()>("SetText", kSignalVoid, []() {});

    // The values 42 and 7 are marks that a failed lookup must not overwrite.
    SignalSlotEntry untouched{"before", 42, {}};
    int type = 7;
    EXPECT_FALSE(signals.GetSignal("settext", untouched));
    EXPECT_FALSE(signals.GetType("settext", type));
    EXPECT_FALSE(slots.GetSlot("settext", untouched));
    EXPECT_EQ(untouched.mName, "before");
    EXPECT_EQ(untouched.mType, 42);
    EXPECT_EQ(type, 7);
    // Two warnings, because GetSignal and GetType each report the missing name.
    EXPECT_EQ(
        Testing::MessagesEndingWith(mLog, "internal", "warning", "] this signal is not registered: settext").size(),
        2u);
    EXPECT_EQ(Testing::MessagesEndingWith(mLog, "internal", "warning", "] this slot is not registered: settext").size(),
              1u);

    mLog.mLines.clear();
    // HasSlot only asks, so unlike GetSlot it stays silent about an unknown name.
    EXPECT_TRUE(slots.HasSlot("SetText"));
    EXPECT_FALSE(slots.HasSlot("settext"));
    EXPECT_TRUE(mLog.mLines.empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
