/*
 * Checks the test kit's own route from a description to a built widget. Build takes the component
 * elements and, optionally, the connect elements; the tests then act on the built components or
 * the model and look at the probe's calls or the widget's state.
 */
#include "MouseEvents.h"
#include "WidgetBuild.h"

#include "widgets/buttons/ButtonControlled.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

class ProbeBuild : public WidgetBuildTest
{
};

TEST_F(ProbeBuild, ConnectElementsWireAComponentsSignalsToTheProbe)
{
    ASSERT_TRUE(Build("<smartcomponent title=\"pad\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                      "<probe title=\"probe\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>",
                      ConnectToProbe("pad", "MouseDown", DeclarativeUI::kSignalString) +
                          ConnectToProbe("pad", "MouseDownVoid", DeclarativeUI::kSignalVoid)))
        << ErrorMessage();
    ClickAt(*Component("pad"), 2, 2);
    // The signal with a string argument passes the component's title. ClickAt also sends a
    // release, which adds no call here.
    EXPECT_EQ(Probe().mCalls, (Strings{"Record4(pad)", "Record0()"}));
}

TEST_F(ProbeBuild, EveryTypeHasItsSlotAndASlotOfTheWrongTypeFailsTheBuild)
{
    ProbeComponent probe("p");
    // Counting through the enum works as long as its values are consecutive from the void type to
    // the double pair.
    for (int type = DeclarativeUI::kSignalVoid; type <= DeclarativeUI::kSignalDoubleDouble; ++type)
        EXPECT_TRUE(probe.HasSlot(ProbeComponent::SlotFor(static_cast<DeclarativeUI::SignalType>(type)))) << type;
    // The signal carries no argument but is wired to the probe's int slot, so the build must
    // report failure.
    EXPECT_FALSE(Build("<smartcomponent title=\"pad\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                       "<probe title=\"probe\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>",
                       ConnectToProbe("pad", "MouseDownVoid", DeclarativeUI::kSignalInt)));
}

TEST_F(ProbeBuild, ParameterBoundElementsAreBoundToTheRecordingModel)
{
    mModel.DeclareSteps(2, {"off", "on"});
    ASSERT_TRUE(Build("<buttoncontrolled title=\"b\" param=\"2\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"))
        << ErrorMessage();
    ASSERT_EQ(mModel.ViewsOf(2).size(), 1u);
    // With the two steps "off" and "on", 1.0 is the upper one, which the button shows as toggled
    // on.
    mModel.WriteFromOutside(2, 1.0f);
    EXPECT_TRUE(Get<ButtonControlled>("b").GetToggleState());
}

} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
