// The signal dispatcher built from descriptions: its slots reached through
// "connect" elements from an emitter, its targets journal components.
#include "ActionsTestSupport.h"

#include "XmlTestSupport.h"

#include "actions/SignalDispatcher.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using namespace DeclarativeUI;
using Strings = std::vector<std::string>;

// A "signal_dispatcher" titled "sd" with (title, slot) targets.
std::string Dispatcher(const std::string& attributes, const std::vector<std::pair<std::string, std::string>>& targets,
                       const std::string& title = "sd")
{
    // Nothing is escaped here, and attributes goes into the start tag as it stands, so a caller
    // passes complete name="value" pairs. The targets keep the order of the vector, which the
    // index and broadcast tests below rely on.
    std::string children;
    for (const auto& [name, slot] : targets)
        children += "<target title=\"" + name + "\" slot=\"" + slot + "\"/>";
    return "<signal_dispatcher title=\"" + title + "\" " + attributes + ">" + children + "</signal_dispatcher>";
}

// Stops at the equals sign: a test appends the quoted value, so kMode + "\"SignalAllInt\"" becomes
// slot_transfered="SignalAllInt". The spelling must match the attribute the dispatcher reads,
// which its error for a missing attribute repeats.
const std::string kMode = "slot_transfered=";
const std::vector<std::pair<std::string, std::string>> kThreeIntTargets = {
    {"j0", "Record1"}, {"j1", "Record1"}, {"j2", "Record1"}};

// Puts the emitter and the journals j0, j1 and j2 into every description built through BuildWith,
// so a test writes just its actions. An emission through Emitter() passes the "connect" element
// and the dispatcher and ends as a line in mJournal, such as "j2 Record1(7)", and that line is
// what the tests compare.
class SignalDispatcherTest : public ActionsBuildTest
{
protected:
    bool BuildWith(const std::string& actions) { return Build(EmitterAndJournals({"j0", "j1", "j2"}), actions); }
};

// The second int of the signal picks the target by its position in the document, counted from 0,
// and the first int is what the target receives. With three targets the valid indices are 0 to 2,
// so 3 and -1 probe just outside both ends.
TEST_F(SignalDispatcherTest, AnIndexedCallReachesOnlyThatTargetAndABadIndexIsLoggedAndCallsNothing)
{
    ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"TransfertIntToChildren\"", kThreeIntTargets) +
                          ConnectFromEmitter(kSignalIntInt, "sd", "TransfertIntToChildren")))
        << ErrorMessage();
    // A case expects either a call or an error; the list left empty checks that the other kind did
    // not happen as well.
    struct Case
    {
        int mIndex;
        Strings mCalls;
        Strings mErrors;
    };
    const std::vector<Case> cases = {
        {2, {"j2 Record1(7)"}, {}},
        {0, {"j0 Record1(7)"}, {}},
        {3, {}, {"The SignalDispatcher sd doesnt have children index 3"}},
        {-1, {}, {"The SignalDispatcher sd doesnt have children index -1"}},
    };
    for (const Case& c : cases)
    {
        // One built description serves all the cases, so the journal and the log are emptied
        // before each emission. Otherwise the lines of an earlier case would be compared again.
        mJournal.clear();
        mWidgets.mEnvironment.mLog.mLines.clear();
        // The value comes first and the index second: mIntInt(7, 2) must give "j2 Record1(7)", not
        // a call with 2.
        Emitter().mIntInt(7, c.mIndex);
        EXPECT_EQ(mJournal, c.mCalls) << c.mIndex;
        EXPECT_EQ(Logged("gui", "error"), c.mErrors) << c.mIndex;
    }
}

// The Transfert modes call the one target the index picks, while the SignalAll modes call every
// target in turn. A Void mode drops the value, and TransfertVoidToChildren uses its int purely as
// the index.
TEST_F(SignalDispatcherTest, EachModeRegistersItsSlotAndPassesItsArguments)
{
    // mMode goes into the dispatcher's attribute and mSlot into the "connect" element. mTargetSlot
    // has to take the arguments the mode passes on, and mEmitted has to carry what the
    // dispatcher's own slot takes, or the build fails before anything is emitted.
    struct Case
    {
        std::string mMode;
        std::string mTargetSlot;
        SignalType mEmitted;
        std::string mSlot;
        std::function<void(EmitterComponent&)> mEmit;
        Strings mCalls;
    };
    // The expected calls assume the target order j2, j0, j1 used in the loop. Index 1 is therefore
    // j0, as in the first row, and index 2 is j1, as in the second; an index taken from the sorted
    // names would give j1 and j2 instead.
    const std::vector<Case> cases = {
        {"TransfertVoidToChildren",
         "Record0",
         kSignalInt,
         "TransfertVoidToChildren",
         [](EmitterComponent& e) { e.mInt(1); },
         {"j0 Record0()"}},
        {"TransfertStringToChildren",
         "Record4",
         kSignalStringInt,
         "TransfertStringToChildren",
         [](EmitterComponent& e) { e.mStringInt("abc", 2); },
         {"j1 Record4(abc)"}},
        {"SignalAllVoid",
         "Record0",
         kSignalVoid,
         "SignalAllVoid",
         [](EmitterComponent& e) { e.mVoid(); },
         {"j2 Record0()", "j0 Record0()", "j1 Record0()"}},
        {"SignalAllInt",
         "Record1",
         kSignalInt,
         "SignalAllInt",
         [](EmitterComponent& e) { e.mInt(-4); },
         {"j2 Record1(-4)", "j0 Record1(-4)", "j1 Record1(-4)"}},
        {"SignalAllString",
         "Record4",
         kSignalString,
         "SignalAllString",
         [](EmitterComponent& e) { e.mString("x y"); },
         {"j2 Record4(x y)", "j0 Record4(x y)", "j1 Record4(x y)"}},
    };
    for (const Case& c : cases)
    {
        // Every case builds a dispatcher titled "sd" again, so it starts from a new builder
        // instead of adding to the description of the case before.
        FreshBuilder();
        // Targets out of name order: the calls follow the document.
        ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"" + c.mMode + "\"",
                                         {{"j2", c.mTargetSlot}, {"j0", c.mTargetSlot}, {"j1", c.mTargetSlot}}) +
                              ConnectFromEmitter(c.mEmitted, "sd", c.mSlot)))
            << c.mMode << ": " << ErrorMessage();
        // Emptied after the build, so that the comparison covers just the calls this emission
        // causes.
        mJournal.clear();
        c.mEmit(Emitter());
        EXPECT_EQ(mJournal, c.mCalls) << c.mMode;
    }
}

// A generated slot is named after the mode with _0, _1 and so on appended, and it hands its own
// number to the target as the last argument. String_AddIdx_1 turns "abc" into Record6(abc,1), and
// Void_AddIdx_2, having nothing else to pass, calls Record1(2).
TEST_F(SignalDispatcherTest, GeneratedSlotsPassTheirIndexToTheOneTarget)
{
    ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"String_AddIdx\" nb-generated-slots=\"2\"", {{"j0", "Record6"}}) +
                          Dispatcher(kMode + "\"Void_AddIdx\" nb-generated-slots=\"3\"", {{"j1", "Record1"}}, "vd") +
                          ConnectFromEmitter(kSignalString, "sd", "String_AddIdx_1") +
                          ConnectFromEmitter(kSignalVoid, "vd", "Void_AddIdx_2")))
        << ErrorMessage();
    // The numbers run from 0 to one below the count: with nb-generated-slots="2" the last slot is
    // String_AddIdx_1, so _2 must be absent.
    const auto& strings = GetAction<SignalDispatcher>("sd");
    EXPECT_TRUE(strings.HasSlot("String_AddIdx_0"));
    EXPECT_FALSE(strings.HasSlot("String_AddIdx_2"));
    EXPECT_TRUE(GetAction<SignalDispatcher>("vd").HasSlot("Void_AddIdx_0"));
    Emitter().mString("abc");
    Emitter().mVoid();
    // Both dispatchers write to the same journal, so the lines stand in the order of the two
    // emissions.
    EXPECT_EQ(mJournal, (Strings{"j0 Record6(abc,1)", "j1 Record1(2)"}));
}

// An unusable count is not an error by itself. It leaves the dispatcher without slots, which shows
// up when something tries to connect to one. The empty string in the list stands for the absent
// attribute.
TEST_F(SignalDispatcherTest, ACountThatIsAbsentZeroNotANumberOrNegativeGeneratesNoSlot)
{
    for (const std::string count :
         {"", "nb-generated-slots=\"0\"", "nb-generated-slots=\"many\"", "nb-generated-slots=\"-5\""})
    {
        FreshBuilder();
        // Without a "connect" element the build succeeds, so the missing slot can be asked for
        // directly.
        ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"Void_AddIdx\" " + count, {{"j0", "Record1"}}))) << count;
        EXPECT_FALSE(GetAction<SignalDispatcher>("sd").HasSlot("Void_AddIdx_0")) << count;
        // The second build adds a connection to slot 0 and must fail, since the dispatcher has no
        // such slot. It needs a new builder because the first one has already built an "sd".
        FreshBuilder();
        EXPECT_FALSE(BuildWith(Dispatcher(kMode + "\"Void_AddIdx\" " + count, {{"j0", "Record1"}}) +
                               ConnectFromEmitter(kSignalVoid, "sd", "Void_AddIdx_0")))
            << count;
    }
}

// Having no targets is legal in both kinds of mode. The slots are still registered, so the
// connections succeed and the emissions simply reach nobody.
TEST_F(SignalDispatcherTest, ABroadcastWithoutTargetsAndAGeneratedSlotWithoutTargetCallNothing)
{
    ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"SignalAllString\"", {}) +
                          Dispatcher(kMode + "\"Void_AddIdx\" nb-generated-slots=\"1\"", {}, "vd") +
                          ConnectFromEmitter(kSignalString, "sd", "SignalAllString") +
                          ConnectFromEmitter(kSignalVoid, "vd", "Void_AddIdx_0")))
        << ErrorMessage();
    Emitter().mString("abc");
    Emitter().mVoid();
    EXPECT_TRUE(mJournal.empty());
}

// A target title may name an action as well as a component, provided that action stands earlier in
// the document. Here "inner" is built before "sd" and its slot SignalAllInt takes the int that
// "sd" passes on.
TEST_F(SignalDispatcherTest, AnEarlierActionServesAsTarget)
{
    ASSERT_TRUE(
        BuildWith(Dispatcher(kMode + "\"SignalAllInt\"", {{"j0", "Record1"}, {"j1", "Record1"}}, "inner") +
                  Dispatcher(kMode + "\"TransfertIntToChildren\"", {{"j2", "Record1"}, {"inner", "SignalAllInt"}}) +
                  ConnectFromEmitter(kSignalIntInt, "sd", "TransfertIntToChildren")))
        << ErrorMessage();
    // Index 1 picks "inner", which passes the 5 on to j0 and j1. j2 is the target at index 0 and
    // must stay silent.
    Emitter().mIntInt(5, 1);
    EXPECT_EQ(mJournal, (Strings{"j0 Record1(5)", "j1 Record1(5)"}));
}

// Titles are unique in a built description, so the tie is set up by hand:
// a component and an action of the same title, where only the component has
// the slot.
TEST_F(SignalDispatcherTest, AComponentWinsOverAnActionOfTheSameTitle)
{
    // The component must be known to the root before Create runs, because target titles are
    // resolved while the dispatcher is being created.
    SmartComponent root("root");
    auto* twin = new JournalComponent("twin", mJournal);
    root.addChildComponent(twin);
    root.AddSmartChild(twin);
    // This action offers SignalAllVoid but not the slot the target element asks for. If the action
    // were chosen, the lookup of that slot would fail and nothing could reach the journal.
    SignalDispatcher action("twin", "SignalAllVoid", 0);
    action.BuildSlots();
    UIBuildContext context;
    // The two places a title is looked up in: the component tree under mRoot and the actions in
    // mListeners. Both now answer to "twin".
    context.mRoot = &root;
    context.mListeners["twin"] = &action;
    const DeclarativeUI::Testing::ParsedXml xml(
        Dispatcher(kMode + "\"SignalAllVoid\"", {{"twin", ProbeComponent::SlotFor(kSignalVoid)}}));

    // Create is called directly, without a builder, so no signal is connected. The slot is fetched
    // by name and called by hand.
    const auto dispatcher = SignalDispatcher::Create(xml.Root(), "sd", context);
    SignalSlotEntry slot;
    ASSERT_TRUE(dispatcher->GetSlot("SignalAllVoid", slot));
    // The cast needs the exact slot type and throws boost::bad_any_cast for another one, so this
    // line also checks that SignalAllVoid is registered as a slot without arguments.
    boost::any_cast<Slot<void()>>(slot.mHandle)();
    EXPECT_EQ(mJournal, Strings{"twin Record0()"});
}

// Covers a wrong signature, too many targets, unknown names, missing attributes, an unknown child
// and an excessive count. Each must stop the build with its exact message.
TEST_F(SignalDispatcherTest, AMalformedDispatcherFailsTheBuildWithItsMessageAndIsNotRegistered)
{
    struct Case
    {
        std::string mActions;
        std::string mError;
    };
    // An action that can be found by its title but has no slots. It must come before the
    // dispatcher in the document, or the error would be that "md" has not been found.
    const std::string mouse = "<mouse_dispatcher title=\"md\" mask-name=\"j0\"/>";
    // In the first row j0 fits and j1 does not, which shows that targets after the first are
    // checked too. The two rows with a bad signature or too many targets for an AddIdx mode give
    // no count, so those checks do not depend on slots being generated. Mode names are
    // case-sensitive, and for an empty one the message ends in the blank after "slot".
    const std::vector<Case> cases = {
        {Dispatcher(kMode + "\"SignalAllVoid\"", {{"j0", "Record0"}, {"j1", "Record1"}}),
         "The SignalDispatcher sd should connect to a slot void(void) for component j1"},
        {Dispatcher(kMode + "\"String_AddIdx\"", {{"j0", "Record4"}}),
         "The SignalDispatcher sd should connect to a slot void(string,int) for component j0"},
        {Dispatcher(kMode + "\"Void_AddIdx\"", {{"j0", "Record1"}, {"j1", "Record1"}}),
         "The SignalDispatcher sd cannot have more than one child for slot Void_AddIdx"},
        {Dispatcher(kMode + "\"SignalAllVoid\"", {{"j0", "Nope"}}),
         "The SignalDispatcher sd cannot connect to unknown slot Nope for component j0"},
        {Dispatcher(kMode + "\"SignalAllVoid\"", {{"ghost", "Record0"}}),
         "The SignalDispatcher target component ghost has not been found."},
        {mouse + Dispatcher(kMode + "\"SignalAllVoid\"", {{"md", "Record0"}}),
         "The SignalDispatcher target component md has no slots."},
        {Dispatcher(kMode + "\"\"", {}), "The SignalDispatcher sd cannot handle slot "},
        {Dispatcher(kMode + "\"signalallvoid\"", {}), "The SignalDispatcher sd cannot handle slot signalallvoid"},
        {Dispatcher("", {}), "Attribute (slot_transfered) required not defined"},
        {"<signal_dispatcher title=\"sd\" slot_transfered=\"SignalAllVoid\"><target title=\"j0\"/></signal_dispatcher>",
         "Attribute (slot) required not defined"},
        {"<signal_dispatcher title=\"sd\" slot_transfered=\"SignalAllVoid\"><targets title=\"j0\" slot=\"Record0\"/>"
         "</signal_dispatcher>",
         "[SIGNAL DISPATCHER] Unknown node targets"},
        {Dispatcher(kMode + "\"Void_AddIdx\" nb-generated-slots=\"2000000000\"", {}),
         "The SignalDispatcher sd cannot generate 2000000000 slots (at most 100000)"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(BuildWith(c.mActions)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
        // A dispatcher that failed must not stay in the listener map, where a later title lookup
        // could find it.
        EXPECT_EQ(mBuilder->GetContext().mListeners.count("sd"), 0u) << c.mError;
        // The unknown child alone is placed at the factory.
        const bool unknownChild = c.mError.rfind("[SIGNAL DISPATCHER]", 0) == 0;
        // The pattern is the source location of Create as it appears in the log. One such line is
        // expected for the unknown child and none for the other errors.
        EXPECT_EQ(
            mWidgets.mEnvironment.mLog.Matching({"(Quindel::JuceQuindelLib::SignalDispatcher::Create::Line "}).size(),
            unknownChild ? 1u : 0u)
            << c.mError;
    }
}

// Descriptions that wire a component's signal back into itself.

// A "connect" element from src's signal to dest's slot.
std::string Connect(const std::string& src, const std::string& signal, const std::string& dest, const std::string& slot)
{
    // The title is joined from all four parts because titles must be unique: two connections from
    // the same signal, as in the tests below, still differ in their destination or slot.
    return "<connect title=\"" + src + "_" + signal + "_" + dest + "_" + slot + "\" src=\"" + src + "\" signal=\"" +
           signal + "\" dest=\"" + dest + "\" slot=\"" + slot + "\"/>";
}

// The warning names the signal and the component that emits it, not the receiver, so the same text
// fits both loops below, with and without a dispatcher between.
const std::string kDroppedIsVisible = "signal IsVisible of j0 emitted again while it is being delivered: dropped";

// OpenComponent emits IsVisible, whose first connection opens j0 again. The nested emission is
// dropped with one warning, and the outer delivery then goes on to j1, which therefore records one
// call rather than two or none.
TEST_F(SignalDispatcherTest, AComponentWhoseSignalOpensItAgainHearsItOnceAndTheRepeatIsLogged)
{
    // j0's IsVisible opens j0, which emits IsVisible again.
    ASSERT_TRUE(
        BuildWith(Connect("j0", "IsVisible", "j0", "OpenComponentVoid") + Connect("j0", "IsVisible", "j1", "Record0")))
        << ErrorMessage();
    // Building may already have written to the journal or the log, so both start empty before the
    // emission under test.
    mJournal.clear();
    mWidgets.mEnvironment.mLog.mLines.clear();
    Component("j0")->OpenComponent("");
    EXPECT_EQ(mJournal, Strings{"j1 Record0()"});
    EXPECT_EQ(Logged("description", "warning"), Strings{kDroppedIsVisible});
    // Dropping the repeated signal does not undo the opening itself.
    EXPECT_TRUE(Component("j0")->isVisible());
}

// The loop is cut at j0's signal, not in the dispatcher. The outer IsVisible runs "sd", whose
// first target opens j0; that repeat is dropped, "sd" goes on to j1, and then the second
// connection reaches j2.
TEST_F(SignalDispatcherTest, ADispatcherWhoseTargetFeedsItBackDeliversOnce)
{
    // j0's IsVisible reaches the dispatcher, which opens j0 again and tells j1.
    ASSERT_TRUE(BuildWith(Dispatcher(kMode + "\"SignalAllVoid\"", {{"j0", "OpenComponentVoid"}, {"j1", "Record0"}}) +
                          Connect("j0", "IsVisible", "sd", "SignalAllVoid") +
                          Connect("j0", "IsVisible", "j2", "Record0")))
        << ErrorMessage();
    mJournal.clear();
    mWidgets.mEnvironment.mLog.mLines.clear();
    Component("j0")->OpenComponent("");
    // j1 comes first because the connection to "sd" stands before the one to j2, and a slot
    // finishes before the next one is called.
    EXPECT_EQ(mJournal, (Strings{"j1 Record0()", "j2 Record0()"}));
    EXPECT_EQ(Logged("description", "warning"), Strings{kDroppedIsVisible});
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
