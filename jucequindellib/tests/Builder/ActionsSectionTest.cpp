/*
 * Checks how the actions section of a description turns connect and multi_connect elements into
 * live signal connections. Small helpers write the XML, the fixture builds it with the probe
 * objects registered, and a test then emits a probe's signal and looks at a label's text or at the
 * shared journal. Failing descriptions are compared by their logged text. A test that replaces the
 * builder must register the probes again, because the registrations belong to the builder.
 */
#include "ActionTestObjects.h"
#include "BuilderTestSupport.h"

#include <algorithm>
#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
// The bounds are the same for each element, since these tests look at names and connections and
// not at layout. The attributes are pasted in unescaped.
std::string Element(const std::string& name, const std::string& title, const std::string& attributes = "")
{
    return "<" + name + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" " + attributes + "/>";
}

// The extra text goes in as further attributes, for example subname="1".
std::string Connect(const std::string& title, const std::string& source, const std::string& signal,
                    const std::string& slot, const std::string& destination, const std::string& extra = "")
{
    return "<connect title=\"" + title + "\" src=\"" + source + "\" signal=\"" + signal + "\" slot=\"" + slot +
           "\" dest=\"" + destination + "\" " + extra + "/>";
}

// Leaves the slots attribute out by default, which the probe's factory reads as a wish for the
// slots.
std::string Probe(const std::string& title, bool withSlots = true)
{
    return "<probe title=\"" + title + "\"" + (withSlots ? "" : " slots=\"0\"") + "/>";
}

std::string Actions(const std::string& children)
{
    return "<actions>" + children + "</actions>";
}

class ActionsSectionTest : public BuilderTest
{
protected:
    // Covers only the builder that the base fixture made. The probes must be registered before
    // Build, or "probe" and "noted" would be unknown elements.
    ActionsSectionTest() { RegisterActionProbes(*mBuilder, mBuilder->mCustom, mNotes); }

    // Builds the components with the actions section after them.
    bool BuildActions(const std::string& components, const std::string& actions)
    {
        return Build(Description(components, Actions(actions)));
    }

    ProbeListener& ProbeNamed(const std::string& name) const
    {
        auto* probe = dynamic_cast<ProbeListener*>(mBuilder->GetComponentListener(name));
        EXPECT_NE(probe, nullptr) << name;
        return *probe;
    }

    // The destinations the source's connections reach.
    static std::set<Slots*> Destinations(const Signals& source)
    {
        // Being a set, this drops order and repetition. Addresses are kept as Slots pointers, so
        // components and listeners can be compared in one collection.
        std::set<Slots*> destinations;
        for (const ConnectionKey& key : source.GetConnections())
            destinations.insert(key.mDestination);
        return destinations;
    }

    // Shared by the probes and noted components of each builder a test makes. It is not emptied
    // when the builder is replaced, so notes from an earlier build would remain.
    NoteJournal mNotes = std::make_shared<std::vector<std::string>>();
};

// Follows one connection from end to end: the probe fires Changed with "ready" and the label's
// SetText slot receives it.
TEST_F(ActionsSectionTest, AnEmittedSignalReachesTheConnectedLabelsText)
{
    ASSERT_TRUE(
        BuildActions(Element("label", "status"), Probe("p") + Connect("c", "p", "Changed", "SetText", "status")));
    ProbeNamed("p").mChanged("ready");
    EXPECT_EQ(mBuilder->GetComponent("status")->GetText(), "ready");
    const std::vector<std::string> notices = Messages("gui", "notice");
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "[XML] Add actions connect (c)"), 1);
    // The connection's title is taken, with nothing behind it.
    EXPECT_EQ(mBuilder->GetContext().mListeners.count("c"), 1u);
    EXPECT_EQ(mBuilder->GetComponentListener("c"), nullptr);
}

// The constant is replaced inside a longer name as well as when it is the whole value: p_WHO
// becomes p_status and the destination WHO becomes status.
TEST_F(ActionsSectionTest, TitlesAndNamesHaveTheirTextConstantsReplaced)
{
    ASSERT_TRUE(
        Build(Description(Element("label", "status"),
                          R"(<constants><string name="WHO" value="status"/></constants>)" +
                              Actions(Probe("p_WHO") + Connect("c_WHO", "p_WHO", "Changed", "SetText", "WHO")))));
    EXPECT_EQ(mBuilder->GetContext().mListeners.count("c_status"), 1u);
    ProbeNamed("p_status").mChanged("ok");
    EXPECT_EQ(mBuilder->GetComponent("status")->GetText(), "ok");
}

// The star passes over the probe that lacks the slot and still succeeds, whereas a subname match
// without the slot fails the build.
TEST_F(ActionsSectionTest, StarReachesEveryComponentTheSourceAndTheListenersWithTheSlot)
{
    ASSERT_TRUE(BuildActions(Element("label", "a") + Element("label", "b"),
                             Probe("with") + Probe("without", false) +
                                 Connect("c", "a", "MouseDownVoid", "UpdateOnColorChanged", "*")));
    // Label "a" is both the source and one of the destinations, and the root component is reached
    // too.
    const std::set<Slots*> expected = {mBuilder->GetComponent(kRootComponentName), mBuilder->GetComponent("a"),
                                       mBuilder->GetComponent("b"), &ProbeNamed("with")};
    EXPECT_EQ(Destinations(*mBuilder->GetComponent("a")), expected);
}

// The text "row" is found in row_1, row_2 and row_probe but not in "other" or in the source "p".
// The journal shows the components being called before the listener.
TEST_F(ActionsSectionTest, SubnameJoinsEveryComponentAndListenerWhoseNameHoldsTheText)
{
    ASSERT_TRUE(
        BuildActions(Element("noted", "row_1") + Element("noted", "row_2") + Element("noted", "other"),
                     Probe("p") + Probe("row_probe") + Connect("c", "p", "Changed", "Note", "row", "subname=\"1\"")));
    ProbeNamed("p").mChanged("x");
    EXPECT_EQ(*mNotes, (std::vector<std::string>{"row_1 x", "row_2 x", "row_probe x"}));
}

// Both names contain "row", but row_2 is a plain label without a Note slot, and that one mismatch
// fails the build.
TEST_F(ActionsSectionTest, SubnameFailsWhenOneMatchingComponentLacksTheSlot)
{
    EXPECT_FALSE(BuildActions(Element("noted", "row_1") + Element("label", "row_2"),
                              Probe("p") + Connect("c", "p", "Changed", "Note", "row", "subname=\"1\"")));
    EXPECT_EQ(ErrorMessage(), "Cannot connect signal Changed from component  (p) to slot Note for component (row_2)");
}

// With "0" the destination must be a full name. Nothing is called exactly "row", so the lookup
// fails although row_1 contains it.
TEST_F(ActionsSectionTest, SubnameZeroIsAPlainName)
{
    EXPECT_FALSE(BuildActions(Element("noted", "row_1"),
                              Probe("p") + Connect("c", "p", "Changed", "Note", "row", "subname=\"0\"")));
    EXPECT_EQ(ErrorMessage(), "Component dest (row) not found on component or listener");
}

// Each row is an actions section with one mistake, built over the labels "lab" and "lab2", and
// must fail with exactly the given text.
TEST_F(ActionsSectionTest, MalformedActionsFailWithTheirTexts)
{
    struct Case
    {
        std::string mActions;
        std::string mError;
    };
    const std::string probe = Probe("p");
    // Some multi_connect rows name the source "p" without creating it, yet expect an error about
    // the element's own form. They pin that children and attributes are checked before a source is
    // looked up. Ping into SetText fails because a void signal does not fit a text slot. Where the
    // title "c" is used twice, the destinations differ, so only the title can clash.
    const std::vector<Case> cases = {
        {"<connect src=\"p\"/>", "Attribute (title) required not defined"},
        {probe + Connect("c", "nobody", "Changed", "SetText", "lab"),
         "Connector src (nobody) not found on component or listener"},
        {probe + Connect("c", "p", "Changed", "SetText", "nobody"),
         "Component dest (nobody) not found on component or listener"},
        {probe + "<connect title=\"c\" src=\"p\" slot=\"SetText\" dest=\"lab\"/>",
         "Attribute (signal) required not defined"},
        {probe + Connect("c", "p", "Ping", "SetText", "lab"),
         "Cannot connect signal Ping from component  (p) to slot SetText for component (lab)"},
        {probe + Connect("c", "p", "Changed", "SetText", "lab") + Connect("d", "p", "Changed", "SetText", "lab"),
         "Cannot connect signal Changed from component  (p) to slot SetText for component (lab)"},
        {probe + Connect("lab", "p", "Changed", "SetText", "lab"), "Name already used for component lab."},
        {probe + Connect("c", "p", "Changed", "SetText", "lab") + Connect("c", "p", "Changed", "SetText", "lab2"),
         "ComponentListener c already found."},
        {probe + Probe("p"), "ComponentListener p already found."},
        {"<multi_connect title=\"m\" signal=\"Changed\" slot=\"SetText\"><src name=\"p\"/><dest/></multi_connect>",
         "[multi_connect] Unknown node dest, or missing name attribute"},
        {"<multi_connect title=\"m\" signal=\"Changed\" slot=\"SetText\"><to name=\"p\"/></multi_connect>",
         "[multi_connect] Unknown node to, or missing name attribute"},
        {"<multi_connect title=\"m\" signal=\"Changed\" slot=\"SetText\"><src name=\"p\"/></multi_connect>",
         "[multi_connect] Missing sources or destinations"},
        {"<multi_connect title=\"m\" signal=\"Changed\"><src name=\"p\"/><dest name=\"lab\"/></multi_connect>",
         "Attribute (slot) required not defined"},
        {probe + "<multi_connect title=\"m\" signal=\"Changed\" slot=\"SetText\"><src name=\"q\"/><dest "
                 "name=\"lab\"/></multi_connect>",
         "[multi_connect] Connector src (q) not found on component or listener"},
        {probe + "<multi_connect title=\"m\" signal=\"Ping\" slot=\"SetText\"><src name=\"p\"/><dest "
                 "name=\"lab\"/></multi_connect>",
         "[multi_connect] Cannot connect signal Ping from component  (p) to slot SetText for component (lab)"},
    };
    for (const Case& row : cases)
    {
        // Without this, error lines of an earlier row would still be in the log when this row's
        // message is read.
        mLog->mLines.clear();
        // A new builder frees the titles "p", "c" and "m" for the next row, and it needs its own
        // probe registration.
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot);
        RegisterActionProbes(*mBuilder, mBuilder->mCustom, mNotes);
        EXPECT_FALSE(BuildActions(Element("label", "lab") + Element("label", "lab2"), row.mActions)) << row.mActions;
        EXPECT_EQ(ErrorMessage(), row.mError) << row.mActions;
    }
}

// Connections c and d have different titles but join the same signal, slot and destination, so the
// second is refused as a pair and not as a name.
TEST_F(ActionsSectionTest, ADuplicatePairIsRefusedAfterTheConnectorSaysSo)
{
    EXPECT_FALSE(BuildActions(Element("label", "lab"), Probe("p") + Connect("c", "p", "Changed", "SetText", "lab") +
                                                           Connect("d", "p", "Changed", "SetText", "lab")));
    // The refusal is logged under "internal", apart from the message that the failed build
    // reports.
    EXPECT_EQ(Messages("internal", "error"), std::vector<std::string>{"connection already exists"});
    EXPECT_EQ(ProbeNamed("p").GetConnections().size(), 1u) << "the first connection stays";
}

// An unknown element makes Build return false but does not stop the section: the probe and the
// connection after it are still made and work.
TEST_F(ActionsSectionTest, AnUnknownElementFailsTheSectionWhileTheRestIsBuilt)
{
    EXPECT_FALSE(BuildActions(Element("label", "lab"),
                              "<blinker title=\"b\"/>" + Probe("p") + Connect("c", "p", "Changed", "SetText", "lab")));
    EXPECT_TRUE(Errors(mMainPath).empty()) << "no exception";
    EXPECT_EQ(Messages("gui", "error"), std::vector<std::string>{"[XML] Actions - Node not existing blinker"});
    // The title of the unknown element is taken all the same.
    EXPECT_EQ(mBuilder->GetContext().mListeners.count("b"), 1u);
    ProbeNamed("p").mChanged("built");
    EXPECT_EQ(mBuilder->GetComponent("lab")->GetText(), "built");
}

// Actions run in document order, so a name must already exist when a connection uses it. The first
// half also shows a listener connected to itself.
TEST_F(ActionsSectionTest, AnActionReachesEarlierBehavioursByTitleButNotLaterOnes)
{
    ASSERT_TRUE(BuildActions("", Probe("early") + Connect("c", "early", "Changed", "Note", "early")));
    ProbeNamed("early").mChanged("self");
    EXPECT_EQ(*mNotes, std::vector<std::string>{"early self"});

    mLog->mLines.clear();
    // The second half uses the titles "early" and "c" again, so it needs a fresh builder with the
    // probes registered on it.
    mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot);
    RegisterActionProbes(*mBuilder, mBuilder->mCustom, mNotes);
    EXPECT_FALSE(BuildActions("", Probe("early") + Connect("c", "early", "Changed", "Note", "late") + Probe("late")));
    EXPECT_EQ(ErrorMessage(), "Component dest (late) not found on component or listener");
}

// Sources and destinations may be mixed in any order in the element. Here n3 is listed after p2,
// yet p1 reaches it as well.
TEST_F(ActionsSectionTest, MultiConnectJoinsEverySourceToEveryDestinationSourceBySource)
{
    const std::string components = Element("noted", "n1") + Element("noted", "n2") + Element("noted", "n3");
    ASSERT_TRUE(BuildActions(components, Probe("p1") + Probe("p2") +
                                             "<multi_connect title=\"m\" signal=\"Changed\" slot=\"Note\">"
                                             "<src name=\"p1\"/><dest name=\"n1\"/><dest name=\"n2\"/>"
                                             "<src name=\"p2\"/><dest name=\"n3\"/></multi_connect>"));
    ProbeNamed("p1").mChanged("one");
    ProbeNamed("p2").mChanged("two");
    // Two sources times three destinations give six notes. For each source they follow the order
    // in which the destinations are written.
    EXPECT_EQ(*mNotes, (std::vector<std::string>{"n1 one", "n2 one", "n3 one", "n1 two", "n2 two", "n3 two"}));
}

// A destination is looked up when its pair is reached, not beforehand, and connections already
// made are not undone.
TEST_F(ActionsSectionTest, MultiConnectKeepsTheConnectionsMadeBeforeAFailure)
{
    EXPECT_FALSE(BuildActions(Element("noted", "n1") + Element("noted", "n2"),
                              Probe("p1") + Probe("p2") +
                                  "<multi_connect title=\"m\" signal=\"Changed\" slot=\"Note\">"
                                  "<src name=\"p1\"/><src name=\"p2\"/><dest name=\"n1\"/><dest name=\"n2\"/>"
                                  "<dest name=\"gone\"/></multi_connect>"));
    EXPECT_EQ(ErrorMessage(), "[multi_connect] Component dest (gone) not found on component or listener");
    // p1 is joined to n1 and n2 and then fails at "gone", so it keeps two connections while p2 is
    // never started.
    EXPECT_EQ(ProbeNamed("p1").GetConnections().size(), 2u);
    EXPECT_TRUE(ProbeNamed("p2").GetConnections().empty());
}

// The array repeats its inner actions section for I = 1 and 2. That turns c_I and nI into c_1 to
// n1 and c_2 to n2, while the probe outside the array is the source of both.
TEST_F(ActionsSectionTest, AnActionsArrayReadsEachDuplicateAsASection)
{
    ASSERT_TRUE(Build(Description(Element("noted", "n1") + Element("noted", "n2"),
                                  R"(<constants><string name="I" value="0"/></constants>)" +
                                      Actions(Probe("p") + R"(<array><replace src="I" from="1" to="2"/><actions>)" +
                                              Connect("c_I", "p", "Changed", "Note", "nI") + "</actions></array>"))));
    // Both titles must be taken. With the alias left unreplaced, neither would be found.
    EXPECT_EQ(mBuilder->GetContext().mListeners.count("c_1") + mBuilder->GetContext().mListeners.count("c_2"), 2u);
    ProbeNamed("p").mChanged("x");
    EXPECT_EQ(*mNotes, (std::vector<std::string>{"n1 x", "n2 x"}));
    EXPECT_TRUE(mBuilder->GetLayouts().empty());
}

// The main section connects "subprobe", which only the included file creates. That works only if
// the included actions have already run.
TEST_F(ActionsSectionTest, AnIncludedFilesActionsRunBeforeTheMainSection)
{
    // The included file makes its own connection to "inner", so one emission later shows the
    // effect of both sections.
    Write("sub.xml", "<rootnode><components>" + Element("label", "inner") + "</components>" +
                         Actions(Probe("subprobe") + Connect("c", "subprobe", "Changed", "SetText", "inner")) +
                         "</rootnode>");
    ASSERT_TRUE(BuildActions("<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>" + Element("label", "outer"),
                             Connect("d", "subprobe", "Changed", "SetText", "outer")));
    ProbeNamed("subprobe").mChanged("both");
    EXPECT_EQ(mBuilder->GetComponent("inner")->GetText(), "both");
    EXPECT_EQ(mBuilder->GetComponent("outer")->GetText(), "both");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
