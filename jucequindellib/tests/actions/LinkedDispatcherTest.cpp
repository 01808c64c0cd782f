// The linked component parameter dispatcher built from descriptions: status
// and change reports come from an emitter, its update signal goes to the probe.
#include "ActionsTestSupport.h"

#include "actions/LinkedComponentParamDispatcher.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using namespace DeclarativeUI;
using Strings = std::vector<std::string>;

// Slot names that the connect elements of BuildLinked attach to "ld". The status slot takes an
// index and a status, the change slot a parameter id and a value.
constexpr const char* kStatusSlot = "LinkedComponentParamDispatcherStatus";
constexpr const char* kChangeSlot = "lcpdParamChanged";

class LinkedDispatcherTest : public ActionsBuildTest
{
protected:
    LinkedDispatcherTest()
    {
        // Maps each member's name, the prefix followed by a number from 1, to its parameter id.
        // Lfo2 carries -1, so it is a member with a name but no parameter behind it.
        mNames = {{"Osc1", 11}, {"Osc2", 12}, {"Osc3", 13}, {"Lfo1", 21}, {"Lfo2", -1}};
        // The start values make a step of +0.1 tell two cases apart: Osc3 goes from 0.2 to 0.3,
        // while Osc2 at 0.95 would pass 1 and has to stop there.
        mModel.Declare(11).mValue = 0.5f;
        mModel.Declare(12).mValue = 0.95f;
        mModel.Declare(13).mValue = 0.2f;
    }

    // Builds one dispatcher, titled "ld" as the tests look it up, with both slots fed by the
    // emitter and its signal led to the probe. False means that the build failed, and
    // ErrorMessage() then holds the reason.
    bool BuildLinked(const std::string& attributes)
    {
        return Build(EmitterAndJournals({}) + "<probe title=\"probe\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>",
                     "<linkedcompparamdispatcher title=\"ld\" " + attributes + "/>" +
                         ConnectFromEmitter(kSignalIntInt, "ld", kStatusSlot) +
                         ConnectFromEmitter(kSignalIntFloat, "ld", kChangeSlot) +
                         ConnectToProbe("ld", "lcpd_updateparam", kSignalIntFloat));
    }
    // The index is the member's position counted from 0, while Changed takes the parameter id:
    // Osc2 is index 1 here and id 12 there.
    void Status(int index, int status) { Emitter().mIntInt(index, status); }
    void Changed(int paramId, float value) { Emitter().mIntFloat(paramId, value); }
    // Osc2 and Osc3 linked, Osc1 the master at 0.5, then Osc1 reported at 0.6.
    void LinkAndMoveTheMaster()
    {
        // The master is named after the links are set and is not linked itself. The report of 0.6
        // against 0.5 then gives a step of +0.1 for a relative link.
        Status(1, LinkedComponentParamDispatcher::kLink);
        Status(2, LinkedComponentParamDispatcher::kLink);
        Status(0, LinkedComponentParamDispatcher::kMakeMaster);
        // Cleared before the report, so that the journal holds just what the move of the master
        // causes.
        mModel.ClearJournal();
        Changed(11, 0.6f);
    }
};

TEST_F(LinkedDispatcherTest, TheFamilyIsBoundInNumberOrder)
{
    ASSERT_TRUE(BuildLinked("param_prefix=\"Osc\" params_count=\"3\"")) << ErrorMessage();
    const auto& linked = GetAction<LinkedComponentParamDispatcher>("ld");
    ASSERT_EQ(linked.GetNbParameters(), 3);
    // Positions count from 0 and names from 1, so position 0 must hold the id of Osc1.
    EXPECT_EQ((std::vector<std::int32_t>{linked.GetParamIdAt(0), linked.GetParamIdAt(1), linked.GetParamIdAt(2)}),
              (std::vector<std::int32_t>{11, 12, 13}));
}

TEST_F(LinkedDispatcherTest, TheModesWriteOrEmitWhatTheLinkAsks)
{
    struct Case
    {
        std::string mAttributes;
        Strings mWrites;
        Strings mSignals;
    };
    // A relative link adds the master's step: 0.95 + 0.1 is held at 1, and 0.2 + 0.1 gives 0.3. An
    // absolute link hands over 0.6 itself. The near misses "yes", "2", "Signal" and "signals"
    // build without error and act like the default, a relative link that writes to the model.
    const std::vector<Case> cases = {
        {"", {"set 12 1 notify", "set 13 0.3 notify"}, {}},
        {"absolute_link=\"1\"", {"set 12 0.6 notify", "set 13 0.6 notify"}, {}},
        {"absolute_link=\"yes\"", {"set 12 1 notify", "set 13 0.3 notify"}, {}},
        {"absolute_link=\"2\"", {"set 12 1 notify", "set 13 0.3 notify"}, {}},
        {"update-mode=\"signal\"", {}, {"Record3(12,1)", "Record3(13,0.3)"}},
        {"update-mode=\"signal\" absolute_link=\"1\"", {}, {"Record3(12,0.6)", "Record3(13,0.6)"}},
        {"update-mode=\"Signal\"", {"set 12 1 notify", "set 13 0.3 notify"}, {}},
        {"update-mode=\"signals\"", {"set 12 1 notify", "set 13 0.3 notify"}, {}},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        // The writing cases change Osc2 and Osc3 in the model, which outlives the builder, so both
        // go back to their start values. Osc1 needs no reset: its 0.6 is only reported, never
        // written.
        mModel.Parameter(12).mValue = 0.95f;
        mModel.Parameter(13).mValue = 0.2f;
        ASSERT_TRUE(BuildLinked("param_prefix=\"Osc\" params_count=\"3\" " + c.mAttributes))
            << c.mAttributes << ": " << ErrorMessage();
        LinkAndMoveTheMaster();
        // Both lists are compared in every case, so a mode that wrote and emitted at once would
        // fail too.
        EXPECT_EQ(mModel.Journal(), c.mWrites) << c.mAttributes;
        EXPECT_EQ(Probe().mCalls, c.mSignals) << c.mAttributes;
    }
}

TEST_F(LinkedDispatcherTest, AnAbsoluteLinkAlreadyAtTheValueGetsNoWrite)
{
    // The same float that the master will report, so Osc3 has nothing to change and Osc2 gets the
    // single write.
    mModel.Parameter(13).mValue = 0.6f;
    ASSERT_TRUE(BuildLinked("param_prefix=\"Osc\" params_count=\"3\" absolute_link=\"1\"")) << ErrorMessage();
    LinkAndMoveTheMaster();
    EXPECT_EQ(mModel.Journal(), Strings{"set 12 0.6 notify"});
}

TEST_F(LinkedDispatcherTest, OnlyReportsOfTheMasterMoveTheLinkedMembers)
{
    ASSERT_TRUE(BuildLinked("param_prefix=\"Osc\" params_count=\"3\"")) << ErrorMessage();
    Status(1, LinkedComponentParamDispatcher::kLink);
    Changed(11, 0.7f);
    EXPECT_TRUE(mModel.Journal().empty()) << "no master yet";
    // Osc3 becomes master while Osc2 stays linked. The next two reports come from the linked Osc2
    // and from Osc1, which is neither linked nor master, and neither may move anything.
    Status(2, LinkedComponentParamDispatcher::kMakeMaster);
    Changed(12, 0.7f);
    Changed(11, 0.7f);
    EXPECT_TRUE(mModel.Journal().empty()) << "reports of others than the master";
    // Osc2 is still linked when it becomes master. It has to leave the links, or its own reports
    // would write back to itself.
    Status(1, LinkedComponentParamDispatcher::kMakeMaster);
    // Status 2 is none of the three named codes, and it must not put the former master Osc3 among
    // the links.
    Status(2, 2);
    const auto& linked = GetAction<LinkedComponentParamDispatcher>("ld");
    EXPECT_EQ(linked.GetMaster(), std::optional<std::int32_t>(12));
    EXPECT_TRUE(linked.GetLinkedIds().empty()) << "the master leaves the links; the old one does not join them";
    // Linking and then unlinking Osc1 leaves the links empty again, so even a report of the real
    // master, id 12, writes nothing.
    Status(0, LinkedComponentParamDispatcher::kLink);
    Status(0, LinkedComponentParamDispatcher::kUnlink);
    Changed(12, 0.5f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(LinkedDispatcherTest, AnIndexWithoutParameterChangesNothingAfterItsLine)
{
    ASSERT_TRUE(BuildLinked("param_prefix=\"Lfo\" params_count=\"2\"")) << ErrorMessage();
    // Of the five status calls this one alone takes effect. Index 5 and index -1 lie outside the
    // list of two, and index 1 is Lfo2 with id -1; the two kinds of failure log different lines.
    Status(0, LinkedComponentParamDispatcher::kLink);
    Status(5, LinkedComponentParamDispatcher::kLink);
    Status(1, LinkedComponentParamDispatcher::kLink);
    Status(-1, LinkedComponentParamDispatcher::kMakeMaster);
    Status(1, LinkedComponentParamDispatcher::kMakeMaster);
    const auto& linked = GetAction<LinkedComponentParamDispatcher>("ld");
    EXPECT_EQ(linked.GetLinkedIds(), std::set<std::int32_t>{21});
    EXPECT_FALSE(linked.GetMaster().has_value());
    // No master is set, and a report with id -1 must not be taken for one from it.
    Changed(-1, 0.9f);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(Logged("gui", "error"), (Strings{"Cannot find index 5 on the parameter controller list (size:2)",
                                               "LinkedComponentParamDispatcher ld : no parameter at index 1",
                                               "Cannot find index -1 on the parameter controller list (size:2)",
                                               "LinkedComponentParamDispatcher ld : no parameter at index 1"}));
}

TEST_F(LinkedDispatcherTest, ACountOfNoMemberBindsNothingAndEveryStatusResolvesToMinusOne)
{
    // Zero, a negative count and a text that is no number all build a working dispatcher with an
    // empty family.
    for (const std::string count : {"0", "-2", "many"})
    {
        SCOPED_TRACE(count);
        FreshBuilder();
        // The exact list of lines compared at the end of the round needs a log that starts empty.
        mWidgets.mEnvironment.mLog.Clear();
        ASSERT_TRUE(BuildLinked("param_prefix=\"Osc\" params_count=\"" + count + "\"")) << ErrorMessage();
        const auto& linked = GetAction<LinkedComponentParamDispatcher>("ld");
        EXPECT_EQ(linked.GetNbParameters(), 0);
        // This lookup logs a line of its own, the first of the four expected below.
        EXPECT_EQ(linked.GetParamIdAt(0), -1);
        for (const int status : {LinkedComponentParamDispatcher::kLink, LinkedComponentParamDispatcher::kMakeMaster,
                                 LinkedComponentParamDispatcher::kUnlink})
            Status(0, status);
        // An unknown status adds no line: had it looked up its index, there would be five.
        Status(0, 2);
        EXPECT_TRUE(linked.GetLinkedIds().empty());
        EXPECT_FALSE(linked.GetMaster().has_value());
        Changed(-1, 0.9f);
        Changed(11, 0.9f);
        EXPECT_TRUE(mModel.Journal().empty());
        EXPECT_TRUE(Probe().mCalls.empty());
        const Strings unresolved(4, "Cannot find index 0 on the parameter controller list (size:0)");
        EXPECT_EQ(Logged("gui", "error"), unresolved) << "the test's own lookup and the three status calls";
    }
}

TEST_F(LinkedDispatcherTest, AMalformedDispatcherFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mAttributes;
        std::string mError;
    };
    // The prefix is checked before the count, so with both missing the message names param_prefix.
    // 100001 is the first count over the limit.
    const std::vector<Case> cases = {
        {"", "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute param_prefix"},
        {"params_count=\"3\"", "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute param_prefix"},
        {"param_prefix=\"Osc\"", "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute params_count"},
        {"param_prefix=\"Osc\" params_count=\"100001\"",
         "[LINKED COMPONENT PARAM DISPATCHER] Too many parameters 100001 (at most 100000)"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        EXPECT_FALSE(Build("", "<linkedcompparamdispatcher title=\"ld\" " + c.mAttributes + "/>")) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
    // The log names the function and the source line of the failed check. The numbers 120 and 125
    // below therefore have to follow when lines are added or removed above those checks in Create.
    const std::string place = "Quindel::JuceQuindelLib::LinkedComponentParamDispatcher::Create::Line ";
    FreshBuilder();
    EXPECT_FALSE(Build("", "<linkedcompparamdispatcher title=\"ld\"/>"));
    EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({"(" + place + "120)"}).size(), 1u);
    FreshBuilder();
    EXPECT_FALSE(Build("", "<linkedcompparamdispatcher title=\"ld\" param_prefix=\"Osc\"/>"));
    EXPECT_EQ(mWidgets.mEnvironment.mLog.Matching({"(" + place + "125)"}).size(), 1u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
