/*
 * Exercises how a view bound to several parameter ids decides which of them a read or a write
 * reaches, and which changes it hears about. The fixture declares parameters 5, 7, 8 and 9 in a
 * table reached through static accessors; a test binds views to some of these ids and then
 * compares names, values and the recorded list of changed ids. Two things steer the choice: a flag
 * per entry and one active index that stays -1 until a switch or a rebinding sets it. Slots are
 * looked up by name on the component, which is also the owner. Tests that set up MIDI labels use a
 * singleton manager and kill it at their end.
 */
#include "BindingTestSupport.h"
#include "LogLines.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "Midi/BasicMidiAssignmentManager.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <boost/any.hpp>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::DeclarativeUI;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::JuceQuindelLib::DeclarativeUI::Testing::LoggedMessages;
using Quindel::Testing::LogCapture;
using Quindel::Testing::TempFolder;

namespace
{
// A component bound to parameters, as a widget is.
class BoundComponent : public SmartComponent, public RecordingView
{
public:
    // SmartComponent must stay the first base: bases are built in declaration order, so it is
    // complete when RecordingView receives this as its owner. The slots the tests call by name are
    // later found on that same object.
    explicit BoundComponent(const std::vector<std::int32_t>& paramIds)
        : SmartComponent("Knob"), RecordingView(paramIds, this)
    {
    }
};

// Sig has to be the exact signature the slot was stored with, because any_cast compares types and
// throws bad_any_cast on a mismatch. ResetParam is therefore called as void(const std::string&),
// although the argument itself is passed as a std::string. A missing name fails the assertion and
// leaves this helper, but the calling test goes on after it.
template <typename Sig, typename... Args>
void CallSlot(SmartComponent& component, const std::string& name, Args... args)
{
    SignalSlotEntry entry;
    ASSERT_TRUE(component.GetSlot(name, entry)) << name;
    boost::any_cast<Slot<Sig>>(entry.mHandle)(args...);
}

// Gives each test the same four continuous parameters. The expectations below rely on their value
// being 0.5 until something is written, and on a reset going back to 0.5.
class ViewControlled : public ParameterTableTest
{
protected:
    ViewControlled()
    {
        // Opens the gui log down to debug, since some tests compare the exact error lines a failed
        // lookup leaves there.
        Quindel::Testing::SetLogThresholds(mFolder, "gui debug\n");
        Table().DeclareParameter(5, MakeDescriptor("Cutoff"));
        Table().DeclareParameter(7, MakeDescriptor("Reso"));
        Table().DeclareParameter(8, MakeDescriptor("Drive"));
        Table().DeclareParameter(9, MakeDescriptor("Mix"));
    }

    // Reads the table itself and not a view, so a test can tell which parameter a write really
    // reached.
    static float Value(std::int32_t paramId) { return Table().GetDescriptor(paramId).mValue; }

    TempFolder mFolder;
};
} // namespace

TEST_F(ViewControlled, AFreshViewSelectsByIdWithOnlyItsFirstEntryActive)
{
    BoundComponent view({5, 7});
    // -1 means that no switch has happened yet. In that state an id passed to a getter picks the
    // entry, and an id that is not bound, such as 42, falls back to the first entry. GetTitle
    // answers the parameter name until SetTitle gives the view one title for whichever id is
    // asked.
    EXPECT_EQ(-1, view.GetActiveIndex());
    EXPECT_EQ(2, view.GetNbParameters());
    EXPECT_EQ(std::vector<std::string>{"Cutoff"}, view.GetParamNames());
    EXPECT_EQ("Reso", view.GetParamName(7));
    EXPECT_EQ("Cutoff", view.GetParamName(42));
    EXPECT_EQ("Reso", view.GetTitle(7));
    view.SetTitle("Filter");
    EXPECT_EQ("Filter", view.GetTitle(7));
    EXPECT_EQ("0.500000", view.FormatValue(5));
    EXPECT_TRUE(view.IsTooltipEnabled());

    // The write goes to flagged entries. Only entry 0 is flagged in a new view, so 5 becomes 0.3,
    // 7 keeps 0.5 and a single notification arrives.
    view.SetValue(0.3f, true);
    EXPECT_FLOAT_EQ(0.3f, Value(5));
    EXPECT_FLOAT_EQ(0.5f, Value(7));
    EXPECT_EQ(std::vector<std::int32_t>{5}, view.mChanged);

    // Flags both entries but leaves the active index at -1, so one SetValue now writes 0.9 to 5
    // and to 7.
    CallSlot<void()>(view, "Parameter_NotifyAll");
    EXPECT_EQ((std::vector<std::string>{"Cutoff", "Reso"}), view.GetParamNames());
    EXPECT_EQ(-1, view.GetActiveIndex());
    view.SetValue(0.9f, false);
    EXPECT_EQ((std::vector<float>{0.9f, 0.9f}), view.GetParamValues());

    CallSlot<void()>(view, "Parameter_NotifyFirst");
    EXPECT_EQ(std::vector<std::string>{"Cutoff"}, view.GetParamNames());
    // Addressing by id works without the flag: 7 takes 0.2 although NotifyFirst has just unflagged
    // it. The reset that follows goes by the flags again, so it brings 5 back to 0.5 and leaves 7
    // at 0.2.
    view.SetParamValue(7, 0.2f, false);
    EXPECT_FLOAT_EQ(0.2f, Value(7));
    view.ResetToDefault(false);
    EXPECT_EQ((std::vector<float>{0.5f}), view.GetParamValues());
    EXPECT_FLOAT_EQ(0.2f, Value(7));
}

TEST_F(ViewControlled, SwitchParamMakesOneEntryTheActiveIndex)
{
    BoundComponent view({5, 7});
    // The argument is a position in the list, not a parameter id: 1 selects id 7. The flag moves
    // along with the index, which is why the name list holds Reso alone.
    CallSlot<void(int)>(view, "SwitchParam", 1);
    EXPECT_EQ(1, view.GetActiveIndex());
    EXPECT_EQ(std::vector<std::string>{"Reso"}, view.GetParamNames());
    // The active index overrides the id asked for.
    EXPECT_EQ("Reso", view.GetParamName(5));
    EXPECT_EQ(std::vector<std::int32_t>{7}, view.mChanged);

    // Already switched: told once by the flag and once by the switch.
    view.mChanged.clear();
    view.SwitchParam(0);
    EXPECT_EQ((std::vector<std::int32_t>{5, 5}), view.mChanged);

    // Out of range: clamped index, no entry left flagged.
    view.mChanged.clear();
    view.SwitchParam(9);
    EXPECT_EQ(1, view.GetActiveIndex());
    // Index and flags disagree here. The index answers 1, the last position, while the name list
    // is built from the flags and comes back empty.
    EXPECT_FALSE(view.IsParamActive(0));
    EXPECT_FALSE(view.IsParamActive(1));
    EXPECT_TRUE(view.GetParamNames().empty());
    EXPECT_EQ(std::vector<std::int32_t>{7}, view.mChanged);
}

TEST_F(ViewControlled, NotifyIdxFlagsAnEntryAndOnceSwitchedMovesTheIndex)
{
    BoundComponent view({5, 7, 8});
    // The arguments are position and flag. Before any switch this just adds entry 2 to the flagged
    // ones and tells the view nothing.
    CallSlot<void(int, int)>(view, "Parameter_NotifyIdx", 2, 1);
    EXPECT_EQ((std::vector<std::string>{"Cutoff", "Drive"}), view.GetParamNames());
    EXPECT_TRUE(view.mChanged.empty());

    view.SwitchParam(1);
    view.mChanged.clear();
    // Entry 1 was the sole flagged one, so clearing it leaves no entry to move to: the index stays
    // at 1 and nothing is notified. Flagging entry 2 then gives it a target, and the view hears
    // about id 8.
    CallSlot<void(int, int)>(view, "Parameter_NotifyIdx", 1, 0);
    EXPECT_EQ(1, view.GetActiveIndex());
    EXPECT_TRUE(view.mChanged.empty());
    CallSlot<void(int, int)>(view, "Parameter_NotifyIdx", 2, 1);
    EXPECT_EQ(2, view.GetActiveIndex());
    EXPECT_EQ(std::vector<std::int32_t>{8}, view.mChanged);
    // Entries 0 and 2 are both flagged now. The first flagged position wins, so the index goes
    // back to 0.
    CallSlot<void(int, int)>(view, "Parameter_NotifyIdx", 0, 1);
    EXPECT_EQ(0, view.GetActiveIndex());
    // An index outside the list changes no flag but still moves to the first flagged.
    view.mChanged.clear();
    view.SetParamActive(-3, 1);
    EXPECT_EQ(std::vector<std::int32_t>{5}, view.mChanged);
}

TEST_F(ViewControlled, ChangeParametersKeepsTheFirstOldIdSelected)
{
    BoundComponent view({5, 7});
    // Id 5 was first in the old list and sits at position 1 in the new one, so the active index
    // becomes 1. From then on the index overrides the id, and asking for 7 answers Cutoff.
    view.ChangeParameters({7, 5});
    EXPECT_EQ(1, view.GetActiveIndex());
    EXPECT_EQ("Cutoff", view.GetParamName(7));

    BoundComponent other({5, 7});
    LogCapture log;
    // Neither new id matches the old first id 5. The failed search logs an error that gives the
    // size of the new list, and the selection falls back to position 0, which is id 8.
    other.ChangeParameters({8, 9});
    EXPECT_EQ(0, other.GetActiveIndex());
    EXPECT_EQ("Drive", other.GetParamName(9));
    EXPECT_EQ(std::vector<std::string>{"Cannot find param id 5 on the parameter controller list (size:2)"},
              LoggedMessages(log, "gui", "error"));

    // An empty list is refused and the view stays bound.
    EXPECT_EQ("Init failed, no param id defined for componentKnob", ThrownMessage([&] { other.ChangeParameters({}); }));
    EXPECT_EQ(2, other.GetNbParameters());

    // The old parameters no longer reach the view.
    other.mChanged.clear();
    Table().SetValue(5, 0.1f, true);
    EXPECT_TRUE(other.mChanged.empty());
    Table().SetValue(9, 0.1f, true);
    EXPECT_EQ(std::vector<std::int32_t>{9}, other.mChanged);
}

TEST_F(ViewControlled, ResetParamWritesTheDefaultWithNotification)
{
    BoundComponent view({5});
    // Written without notification, so the one entry in mChanged at the end can only come from the
    // slot. The text passed to the slot has no effect on the result.
    view.SetValue(0.1f, false);
    CallSlot<void(const std::string&)>(view, "ResetParam", std::string("ignored"));
    EXPECT_FLOAT_EQ(0.5f, Value(5));
    EXPECT_EQ(std::vector<std::int32_t>{5}, view.mChanged);
}

TEST_F(ViewControlled, SignalsAndSlotsAreRegisteredOnTheOwnerWithTheirCodes)
{
    BoundComponent view({5});
    for (const auto& [name, type] : std::vector<std::pair<std::string, int>>{
             {"ParameterValueChanged", kSignalDouble}, {"ParameterValueChangedWithParamId", kSignalIntFloat}})
    {
        // Starts at -1 so that a lookup that fails to fill it in does not pass by chance.
        int found = -1;
        EXPECT_TRUE(view.Signals::GetType(name, found)) << name;
        EXPECT_EQ(type, found) << name;
    }
    for (const auto& [name, type] : std::vector<std::pair<std::string, int>>{{"SwitchParam", kSignalInt},
                                                                             {"ResetParam", kSignalString},
                                                                             {"Parameter_NotifyAll", kSignalVoid},
                                                                             {"Parameter_NotifyFirst", kSignalVoid},
                                                                             {"Parameter_NotifyIdx", kSignalIntInt}})
    {
        SignalSlotEntry entry;
        // Asserted rather than expected, because the type of the entry has no meaning when the
        // lookup failed.
        ASSERT_TRUE(view.GetSlot(name, entry)) << name;
        EXPECT_EQ(type, entry.mType) << name;
    }
}

TEST_F(ViewControlled, LookupsThatMissLogAndAnswerMinusOne)
{
    BoundComponent view({5, 7});
    LogCapture log;
    // The two hits come first and leave no line in the log. Position 2 is one past the end of a
    // list of two, and 40 was never bound.
    EXPECT_EQ(7, view.GetParamIdAt(1));
    EXPECT_EQ(1, view.GetIndexOfParamId(7));
    EXPECT_EQ(-1, view.GetParamIdAt(2));
    EXPECT_EQ(-1, view.GetIndexOfParamId(40));
    EXPECT_EQ((std::vector<std::string>{"Cannot find index 2 on the parameter controller list (size:2)",
                                        "Cannot find param id 40 on the parameter controller list (size:2)"}),
              LoggedMessages(log, "gui", "error"));
}

TEST_F(ViewControlled, AnIdBoundTwiceIsFoundAtItsFirstEntry)
{
    BoundComponent view({5, 7, 5});
    view.setBounds(0, 0, 40, 40);
    view.InitMidiAssignables(CSingleton<BasicMidiAssignmentManager>::GetInstance(), &view);
    // Three children for two distinct ids: a repeated id still gets an entry and a label of its
    // own. Searching by id stops at the first match, so the entry at position 2 is reached by
    // position alone.
    ASSERT_EQ(3, view.getNumChildComponents());
    EXPECT_EQ(0, view.GetIndexOfParamId(5));
    EXPECT_EQ(5, view.GetParamIdAt(2));
    EXPECT_EQ(view.GetMidiAssignable(5).GetLabel(), view.getChildComponent(0));
    EXPECT_EQ(view.GetMidiAssignable(7).GetLabel(), view.getChildComponent(1));
    // Rebound, the ids are found at their new places.
    view.ChangeParameters({9, 7, 9, 5});
    EXPECT_EQ(0, view.GetIndexOfParamId(9));
    EXPECT_EQ(1, view.GetIndexOfParamId(7));
    EXPECT_EQ(3, view.GetIndexOfParamId(5));
    // The first old id stays selected.
    EXPECT_EQ(3, view.GetActiveIndex());
    // The manager outlives a single test, so it is dropped here and not left to the next one.
    CSingleton<BasicMidiAssignmentManager>::Kill();
}

TEST_F(ViewControlled, ConstructionNeedsAGeneratorAndIds)
{
    SmartComponent owner("Owner");
    // Inherits the constructors under test and ignores notifications, since no instance here
    // survives its construction.
    struct Unbound : IViewControlled
    {
        using IViewControlled::IViewControlled;
        void OnParameterChanged(std::int32_t) override {}
    };
    BasicControllers controllers;
    // The first case passes one valid id, so the null generator is the sole fault. The next two
    // pass a generator with an empty list; the owner's name ends the message, and without an owner
    // the text stops after the word component.
    EXPECT_EQ("Init failed, ParameterController Generator is null for component Owner",
              ThrownMessage([&] { Unbound(nullptr, 5, &owner); }));
    EXPECT_EQ("Init failed, no param id defined for componentOwner",
              ThrownMessage([&] { Unbound(&controllers, std::vector<std::int32_t>{}, &owner); }));
    EXPECT_EQ("Init failed, no param id defined for component",
              ThrownMessage([&] { Unbound(&controllers, std::vector<std::int32_t>{}, nullptr); }));
}

TEST_F(ViewControlled, DiscretenessChecks)
{
    // The item list is what makes a parameter discrete: three items give three values. Cutoff has
    // no list, so the first check throws for it, and a component that shows 2 values does not
    // match Mode's 3.
    Table().DeclareParameter(3, MakeDescriptor("Mode", -1, {"a", "b", "c"}));
    BoundComponent view({3, 5});
    EXPECT_NO_THROW(view.CheckParamIsDiscrete(3));
    EXPECT_NO_THROW(view.CheckNbDiscreteValues(3, 3));
    EXPECT_EQ("IViewControlled - The parameter Cutoff(attached to Knob) should be discrete but isn't, maybe you "
              "forgot to assign an item list for this parameter.",
              ThrownMessage([&] { view.CheckParamIsDiscrete(5); }));
    EXPECT_EQ("IViewControlled - The parameter Mode(attached to Knob) have 3 discrete values but this not match to "
              "the component nb values (2)",
              ThrownMessage([&] { view.CheckNbDiscreteValues(3, 2); }));
    // Without an owner the message says None where the component name would stand.
    RecordingView ownerless({5});
    EXPECT_EQ("IViewControlled - The parameter Cutoff(attached to None) should be discrete but isn't, maybe you "
              "forgot to assign an item list for this parameter.",
              ThrownMessage([&] { ownerless.CheckParamIsDiscrete(5); }));
}

TEST_F(ViewControlled, AMacroControllerIsReplacedAndNotifiesTheView)
{
    BoundComponent view({5});
    view.SetMacroParameter(8);
    // The second call replaces the controller of the first, so a write to 8 no longer arrives. A
    // write to 9 does, through the same change callback as a bound id, although 9 is not in the
    // view's list.
    view.SetMacroParameter(9);
    EXPECT_EQ(9, view.GetMacroController()->mParamId);
    Table().SetValue(8, 0.2f, true);
    EXPECT_TRUE(view.mChanged.empty());
    Table().SetValue(9, 0.2f, true);
    EXPECT_EQ(std::vector<std::int32_t>{9}, view.mChanged);
}

TEST_F(ViewControlled, EveryBoundViewOfADiscreteParameterHearsTheWrite)
{
    Table().DeclareParameter(3, MakeDescriptor("Mode", -1, {"off", "on", "auto"}));
    BoundComponent writer({3});
    BoundComponent first({3, 5});
    RecordingView behaviour({9, 3});
    RecordingView unrelated({5});
    // The top value 1.0 selects the last of three items, so the step index is 2 and the text is
    // auto. Each view bound to 3 hears it once, including behaviour, where 3 is the second and
    // unflagged entry.
    writer.SetValue(1.0f, true);
    EXPECT_EQ(std::vector<std::int32_t>{3}, writer.mChanged);
    EXPECT_EQ(std::vector<std::int32_t>{3}, first.mChanged);
    EXPECT_EQ(std::vector<std::int32_t>{3}, behaviour.mChanged);
    EXPECT_TRUE(unrelated.mChanged.empty());
    EXPECT_EQ("auto", first.GetParamValueText(3));
    EXPECT_EQ(2, first.GetParameterController(3)->GetStepIndex());
}

TEST_F(ViewControlled, EachEntryCarriesItsOwnMidiLearnState)
{
    BoundComponent view({5, 7});
    view.setBounds(0, 0, 40, 40);
    view.InitMidiAssignables(CSingleton<BasicMidiAssignmentManager>::GetInstance(), &view);
    // One label per entry is added as a child, in list order, so child 0 belongs to id 5 and child
    // 1 to id 7.
    ASSERT_EQ(2, view.getNumChildComponents());
    EXPECT_EQ(view.GetMidiAssignable(7).GetLabel(), view.getChildComponent(1));
    EXPECT_EQ(view.GetMidiAssignable(5).GetLabel(), view.getChildComponent(0));
    // An id not bound answers the first entry's.
    EXPECT_EQ(&view.GetMidiAssignable(5), &view.GetMidiAssignable(99));
    view.GetMidiAssignable(7).SetLearnDisplay(true);
    EXPECT_TRUE(view.GetMidiAssignable(7).IsMidiDisplayActive());
    EXPECT_FALSE(view.GetMidiAssignable(5).IsMidiDisplayActive());

    // Rebinding drops the labels with their entries.
    view.ChangeParameters({8});
    EXPECT_EQ(0, view.getNumChildComponents());
    CSingleton<BasicMidiAssignmentManager>::Kill();
}
