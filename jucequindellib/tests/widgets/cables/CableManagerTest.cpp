// The cable manager over the recording model: its description, the cables
// following the parameters, drags between the ports, the output menu and
// the physics clock.
#include "CablePanelSupport.h"

#include "ManualClock.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "ProbeComponent.h"
#include "Timers.h"

#include "widgets/cables/CableParameters.h"

#include <cstdint>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using CableManagerTest = CablePanelTest;

// Descriptions

TEST_F(CableManagerTest, ConfigurationErrorsFailTheBuildWithTheirMessage)
{
    struct Case
    {
        const char* mDescription;
        const char* mMessage;
    };
    // The ports are looked up by titles made from the manager's own: a manager called m expects m
    // In 1, m In 2 and m Out 1.
    const std::string in1 = R"(<cableinput title="m In 1" param="1" x="0" y="0" w="5" h="5"/>)";
    const std::string in2 = R"(<cableinput title="m In 2" param="2" x="0" y="0" w="5" h="5"/>)";
    const std::string out1 = R"(<cableoutput title="m Out 1" out-target="osc1" x="0" y="0" w="5" h="5"/>)";
    const std::string head = R"(<cablemanager title="m" x="0" y="0" w="50" h="50" none-index="0" )";
    const std::string params = R"(<multiple_params param="1"/><multiple_params param="2"/>)";
    // Each entry pairs a description with the whole text Build has to report. Positions in
    // display-order start at 0, so with two inputs 0 and 1 are valid and 2 is already out of
    // range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + R"(<multiple_params param="3"/>)" + in1 + in2 + out1 +
             "</cablemanager>",
         "Cable Manager - The number of cable inputs does not match the number of parameters (nb-inputs 2, 3 "
         "parameters)"},
        {head + R"(nb-outputs="1">)" + params + in1 + in2 + out1 + "</cablemanager>",
         "Attribute (nb-inputs) required not defined"},
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + in1 + out1 + "</cablemanager>",
         "Cable Manager - Cable input not found: m In 2"},
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + in1 +
             R"(<cableinput title="m In 2" param="3" x="0" y="0" w="5" h="5"/>)" + out1 + "</cablemanager>",
         "Cable Manager - Param id for cable input: m In 2 not found in the cable manager param list"},
        {head + R"(nb-inputs="2" nb-outputs="2">)" + params + in1 + in2 + out1 + "</cablemanager>",
         "Cable Manager - Cable output not found: m Out 2"},
        // A count far beyond the ports fails at the first missing one, before any table takes its size.
        {head + R"(nb-inputs="2" nb-outputs="2000000000">)" + params + in1 + in2 + out1 + "</cablemanager>",
         "Cable Manager - Cable output not found: m Out 2"},
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + in1 + in2 +
             R"(<cableoutput title="m Out 1" out-target="lfo" x="0" y="0" w="5" h="5"/>)" + "</cablemanager>",
         "Cable Manager - Target : lfo, for cable ouput: m Out 1 not found in the cable manager out target list"},
        {head + R"(nb-inputs="2" nb-outputs="1" gravity="heavy">)" + params + in1 + in2 + out1 + "</cablemanager>",
         "invalid stof argument"},
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params +
             R"(<input-submenu title="A" display-order="0_1_0_1_0"/>)" + in1 + in2 + out1 + "</cablemanager>",
         "display-order 0_1_0_1_0 attribute on component m not well formed (idxVstX_idxVstY_...)"},
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + R"(<input-submenu title="A" display-order="0_2"/>)" +
             in1 + in2 + out1 + "</cablemanager>",
         "display-order 0_2 attribute on component m out of order for indexParam 2"},
        // Negative positions would collide with the menu's fixed ids.
        {head + R"(nb-inputs="2" nb-outputs="1">)" + params + R"(<input-submenu title="A" display-order="-8"/>)" + in1 +
             in2 + out1 + "</cablemanager>",
         "display-order -8 attribute on component m out of order for indexParam -8"},
    };
    for (const auto& [description, message] : cases)
    {
        SCOPED_TRACE(description);
        // Build runs once per case on the same fixture, so each case begins with a new start.
        StartOver();
        EXPECT_FALSE(Build(description));
        EXPECT_EQ(ErrorMessage(), message);
    }
}

TEST_F(CableManagerTest, ContinuousParametersAreRefused)
{
    // Parameter 7 is declared without step names, while a cable needs a step that names its
    // output. The constructor throws on it before there are ports to look up.
    mModel.Declare(7);
    EXPECT_THROW(CableManager("m", &mModel, {7}, 1, 1, 0, CableParameters()), CException);
}

TEST_F(CableManagerTest, OnlyThePhysicsAttributesGivenReplaceTheDefaults)
{
    struct Case
    {
        const char* mAttributes;
        double (CableParameters::*mRead)() const;
        double mExpected;
    };
    const CableParameters defaults;
    // 7.3, 0.1 and 0.02 have no exact binary form, so their expected values go through ReadNumber
    // to be rounded as the attributes are; 120.5, 3 and 0.5 are exact and can be written out. The
    // second case sets one attribute and reads another, which has to keep its default.
    const Case cases[] = {
        {R"(finger_strength="7.3")", &CableParameters::GetFingerStrength, CableParameters::ReadNumber("7.3")},
        {R"(finger_strength="7.3")", &CableParameters::GetGravity, defaults.GetGravity()},
        {R"(gravity="120.5")", &CableParameters::GetGravity, 120.5},
        {R"(air_damping="0.1")", &CableParameters::GetAirDamping, CableParameters::ReadNumber("0.1")},
        {R"(spring_strength="3")", &CableParameters::GetSpringStrength, 3.0},
        {R"(spring_damping="4")", &CableParameters::GetSpringDamping, 4.0},
        {R"(delta_time="0.02")", &CableParameters::GetDeltaTime, CableParameters::ReadNumber("0.02")},
        {R"(mass="0.5")", &CableParameters::GetMass, 0.5},
        {R"(finger_size="11")", &CableParameters::GetFingerSize, 11.0},
        {R"(cable_tension="2")", &CableParameters::GetCableTension, 2.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        StartOver();
        BuildPanel(test.mAttributes);
        EXPECT_EQ((Manager().GetCableParameters().*test.mRead)(), test.mExpected);
        // No case gives finger_active, so the finger has to be on by default.
        EXPECT_TRUE(Manager().GetCableParameters().IsFingerActive());
    }
}

// Cables follow the parameters

TEST_F(CableManagerTest, AConnectedInputShowsItsCableFromOutputToInput)
{
    // Input and Output count from 1, GetCable and CableShown from 0: cable 0 belongs to Input(1)
    // and parameter 1.
    BuildPanel();
    EXPECT_FALSE(CableShown(0));
    // Step 1 is osc1, the out-target of the first output, and this match ties the input to it.
    // Step 0 is the none-index and means no cable.
    mModel.WriteFromOutside(1, StepValue(1));
    ASSERT_TRUE(CableShown(0));
    const CableCurve& cable = *Manager().GetCable(0);
    // The points begin at the centre of the input, 10 + 20 / 2 = 20 on both axes, and end at the
    // centre of the output, 150 + 20 / 2 = 160 across.
    EXPECT_EQ(cable.GetPoints().front().GetX(), 20.0);
    EXPECT_EQ(cable.GetPoints().front().GetY(), 20.0);
    EXPECT_EQ(cable.GetPoints().back().GetX(), 160.0);
    EXPECT_EQ(cable.GetPoints().back().GetY(), 20.0);
    EXPECT_EQ(cable.GetStyle().GetThickness(), 20);
    EXPECT_FALSE(CableShown(1));
    mModel.WriteFromOutside(1, StepValue(0));
    EXPECT_FALSE(CableShown(0));
}

TEST_F(CableManagerTest, ACableWithoutItsOutputOrWithAHiddenPortStaysHidden)
{
    BuildPanel();
    // "osc3" has no output.
    mModel.WriteFromOutside(1, StepValue(3));
    EXPECT_FALSE(CableShown(0));
    // The output exists and the step matches, so its being hidden is the one thing that keeps this
    // cable away.
    Output(2).setVisible(false);
    mModel.WriteFromOutside(2, StepValue(2));
    EXPECT_FALSE(CableShown(1));
}

TEST_F(CableManagerTest, ParameterChangesBeforeThePortsExistChangeNothing)
{
    // Built directly, without any ports. A parameter may change in this state, when GetCable still
    // gives null and only the cable used for drags exists.
    CableManager manager("m", &mModel, {1, 2}, 2, 2, 0, CableParameters());
    mModel.WriteFromOutside(1, StepValue(1));
    EXPECT_EQ(manager.GetCable(0), nullptr);
    EXPECT_FALSE(manager.GetCurrentCable().GetStyle().isVisible());
}

// Drags

TEST_F(CableManagerTest, AFreeInputDroppedOnAnOutputConnectsThem)
{
    BuildPanel();
    // (160, 70) is the centre of the second output in panel coordinates. The input's parameter
    // takes the step that names this output, osc2, which is step 2.
    Drag(Input(1), {160, 70});
    EXPECT_EQ(mModel.Value(1), StepValue(2));
    EXPECT_TRUE(CableShown(0));
    EXPECT_EQ(Manager().GetDragState(), CableManager::kIdle);
    EXPECT_FALSE(Manager().GetCurrentCable().GetStyle().isVisible());
}

TEST_F(CableManagerTest, ACableDraggedFromAnOutputConnectsTheInputItIsDroppedOn)
{
    BuildPanel();
    // The drag runs the other way, but the value still goes to the parameter of the input, here 2;
    // an output has a target name and no parameter of its own.
    Drag(Output(1), {20, 70});
    EXPECT_EQ(mModel.Value(2), StepValue(1));
    EXPECT_EQ(mModel.Value(1), StepValue(0));
    EXPECT_TRUE(CableShown(1));
}

TEST_F(CableManagerTest, APickedUpCableDroppedOnEmptySpaceStaysRemoved)
{
    BuildPanel();
    mModel.WriteFromOutside(1, StepValue(1));
    // The inputs end at x = 30 and the outputs start at x = 150, so a drop at x = 90 meets no port
    // and the parameter ends on the none step.
    Drag(Input(1), {90, 50});
    EXPECT_EQ(mModel.Value(1), StepValue(0));
    EXPECT_FALSE(CableShown(0));
}

TEST_F(CableManagerTest, APickedUpCableDroppedOnAnotherInputMovesTheConnection)
{
    BuildPanel();
    mModel.WriteFromOutside(1, StepValue(2));
    // The picked-up cable keeps its output, so step 2 passes from parameter 1 to parameter 2.
    Drag(Input(1), {20, 70});
    EXPECT_EQ(mModel.Value(1), StepValue(0));
    EXPECT_EQ(mModel.Value(2), StepValue(2));
    EXPECT_FALSE(CableShown(0));
    EXPECT_TRUE(CableShown(1));
}

TEST_F(CableManagerTest, DuringADragTheCurrentCableFollowsTheMouseAndThePortsLightUp)
{
    BuildPanel();
    DeclarativeUI::SmartComponent& input = Input(1);
    input.mouseDown(MouseEventMaker(input, 5.0f, 5.0f));
    input.mouseDrag(MouseEventMaker(input, 50.0f, 30.0f).DownAt(5.0f, 5.0f).Dragged());
    EXPECT_EQ(Manager().GetDragState(), CableManager::kNewFromInput);
    EXPECT_TRUE(Manager().GetCurrentCable().GetStyle().isVisible());
    // Positions are relative to the input at (10, 10), so (70, 40) becomes (80, 50) in the panel.
    // The back of the cable follows the mouse while the front stays at the input's centre.
    input.mouseDrag(MouseEventMaker(input, 70.0f, 40.0f).DownAt(5.0f, 5.0f).Dragged());
    EXPECT_EQ(Manager().GetCurrentCable().GetPoints().back().GetX(), 80.0);
    EXPECT_EQ(Manager().GetCurrentCable().GetPoints().back().GetY(), 50.0);
    EXPECT_EQ(Manager().GetCurrentCable().GetPoints().front().GetX(), 20.0);
}

TEST_F(CableManagerTest, DragsAnnounceTheMouseHeightInThePanel)
{
    ASSERT_TRUE(Build(Panel() + R"(<probe title="probe" x="0" y="0" w="1" h="1"/>)",
                      ConnectToProbe("pm", "ComponentDraggedY", DeclarativeUI::kSignalInt)))
        << ErrorMessage();
    DeclarativeUI::SmartComponent& input = Input(2);
    // The input's top is at y = 60, so 8 is announced as 68. The second event, at -30, is above
    // the input and is still announced, as 30.
    input.mouseDrag(MouseEventMaker(input, 4.0f, 8.0f).DownAt(5.0f, 5.0f).Dragged());
    input.mouseDrag(MouseEventMaker(input, 4.0f, -30.0f).DownAt(5.0f, 5.0f).Dragged());
    EXPECT_EQ(Probe().mCalls, (std::vector<std::string>{"Record1(68)", "Record1(30)"}));
}

TEST_F(CableManagerTest, AnInputWhoseStepHasNoOutputStartsNoDrag)
{
    BuildPanel();
    // Step 3 is osc3, which has no output here. The input is not free, yet it has no cable to pick
    // up, so dragging it to an output must leave its value alone.
    mModel.WriteFromOutside(1, StepValue(3));
    Drag(Input(1), {160, 20});
    EXPECT_EQ(mModel.Value(1), StepValue(3));
    EXPECT_FALSE(Manager().GetCurrentCable().GetStyle().isVisible());
}

TEST_F(CableManagerTest, RightButtonDragsStartNothing)
{
    BuildPanel();
    mModel.WriteFromOutside(1, StepValue(1));
    DeclarativeUI::SmartComponent& input = Input(1);
    input.mouseDrag(MouseEventMaker(input, 50.0f, 30.0f).RightButton().Dragged());
    EXPECT_EQ(Manager().GetDragState(), CableManager::kIdle);
    EXPECT_EQ(mModel.Value(1), StepValue(1));
}

// The output menu

TEST_F(CableManagerTest, TheOutputMenuOffersRemoveConnectionsOnlyWhenConnected)
{
    // The items show the display names. Their ids follow the input's position and not the menu
    // order, so Amp In, the second input, is 11 although 1_0 puts it first. The submenu Lost has
    // no display-order and does not appear.
    mModel.Parameter(1).mDisplayName = "Filter In";
    mModel.Parameter(2).mDisplayName = "Amp In";
    BuildPanel("", R"(<input-submenu title="Inputs" display-order="1_0"/><input-submenu title="Lost"/>)");
    EXPECT_EQ(DescribeMenu(ReadMenu(Manager().BuildOutputMenu(1))), "0:osc1#, 0:Inputs[11:Amp In, 10:Filter In]");
    mModel.WriteFromOutside(2, StepValue(1));
    EXPECT_EQ(DescribeMenu(ReadMenu(Manager().BuildOutputMenu(1))),
              "0:osc1#, 0:Inputs[11:Amp In, 10:Filter In], 0:|, 2:Remove Connections");
    // The connection is to osc1, so the menu of the other output has nothing to remove.
    EXPECT_EQ(DescribeMenu(ReadMenu(Manager().BuildOutputMenu(2))), "0:osc2#, 0:Inputs[11:Amp In, 10:Filter In]");
}

TEST_F(CableManagerTest, ARightClickOnAnOutputRunsItsMenu)
{
    struct Case
    {
        // The id the menu returns. JUCE gives 0 for a menu closed without a choice, which must
        // change nothing; Remove Connections frees both inputs on the output.
        int mAnswer;
        float mInput1;
        float mInput2;
    };
    // Both inputs on osc1 to begin with.
    const Case cases[] = {
        {CableManager::kRemoveConnectionsId, StepValue(0), StepValue(0)},
        {0, StepValue(1), StepValue(1)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAnswer);
        StartOver();
        BuildPanel();
        mModel.WriteFromOutside(1, StepValue(1));
        mModel.WriteFromOutside(2, StepValue(1));
        // Has to be in place before the click that opens the menu.
        ScopedMenuAnswer answer(test.mAnswer);
        ClickAt(Output(1), 5.0f, 5.0f, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(answer.mShown.size(), 1u);
        EXPECT_EQ(answer.mShown[0].mTarget, &Output(1));
        EXPECT_EQ(mModel.Value(1), test.mInput1);
        EXPECT_EQ(mModel.Value(2), test.mInput2);
        EXPECT_EQ(CableShown(0), test.mInput1 != StepValue(0));
    }
}

TEST_F(CableManagerTest, ChoosingAnInputInTheOutputMenuConnectsIt)
{
    BuildPanel("", R"(<input-submenu title="Inputs" display-order="0_1"/>)");
    // The ids start at kFirstInputId for the first input, so + 1 means parameter 2. The clicked
    // output supplies the value, osc2 or step 2.
    ScopedMenuAnswer answer(CableManager::kFirstInputId + 1);
    ClickAt(Output(2), 5.0f, 5.0f, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(mModel.Value(2), StepValue(2));
    // A left click opens no menu, so this answer is not asked for.
    ScopedMenuAnswer none(0);
    ClickAt(Output(2), 5.0f, 5.0f);
    EXPECT_TRUE(none.mShown.empty());
}

// The timer

TEST_F(CableManagerTest, WithTheFingerOffItFollowsTheMouseDuringADrag)
{
    for (const bool fingerActive : {false, true})
    {
        SCOPED_TRACE(fingerActive);
        StartOver();
        BuildPanel(fingerActive ? "" : R"(finger_active="0")");
        DeclarativeUI::SmartComponent& input = Input(1);
        input.mouseDown(MouseEventMaker(input, 5.0f, 5.0f));
        input.mouseDrag(MouseEventMaker(input, 50.0f, 30.0f).DownAt(5.0f, 5.0f).Dragged());
        // The button has to count as held when the timer fires; the test after this one shows the
        // same timer with no button down.
        const ScopedModifiers held(juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
        FireTimer(Manager());
        const juce::Point<int> mouse = Manager().getMouseXYRelative();
        const CableParameters& parameters = Manager().GetCableParameters();
        // During a drag an active finger is parked at (-40, -40), outside the panel, while an
        // inactive one goes on following the mouse. The mouse position is read and not set, so the
        // test works wherever the pointer is.
        if (fingerActive)
        {
            EXPECT_EQ(parameters.GetFingerX(), -40.0);
            EXPECT_EQ(parameters.GetFingerY(), -40.0);
        }
        else
        {
            EXPECT_EQ(parameters.GetFingerX(), mouse.x);
            EXPECT_EQ(parameters.GetFingerY(), mouse.y);
        }
        EXPECT_TRUE(Manager().GetCurrentCable().IsDragged());
    }
}

TEST_F(CableManagerTest, WithoutAButtonDownTheFingerFollowsTheMouse)
{
    BuildPanel();
    const ScopedModifiers released(juce::ModifierKeys{});
    // With no button held, even an active finger goes to the mouse.
    FireTimer(Manager());
    const juce::Point<int> mouse = Manager().getMouseXYRelative();
    EXPECT_EQ(Manager().GetCableParameters().GetFingerX(), mouse.x);
    EXPECT_EQ(Manager().GetCableParameters().GetFingerY(), mouse.y);
    EXPECT_FALSE(Manager().GetCurrentCable().IsDragged());
}

TEST_F(CableManagerTest, TheStepTimeRunsOnAcrossTheClocksWrap)
{
    // 20 ms below the top of a 32-bit count, so the first advance of 25 ms carries the clock past
    // its end to 4. Made before the panel, so the manager is built with this clock in place.
    ManualClock clock(0xFFFFFFFFu - 20u);
    BuildPanel();
    EXPECT_TRUE(Manager().isTimerRunning());
    EXPECT_EQ(Manager().getTimerInterval(), CableManager::kTimerPeriod);
    CableParameters parameters;
    CableCurve probe("probe", 0.0, 0.0, 100.0, 0.0, &parameters);
    FireTimer(Manager());
    // Gives the probe its last time. The count of this first call depends on how large the step
    // time already is, so it is not checked.
    probe.Step(Manager().GetStepTime());
    for (int tick = 0; tick < 3; ++tick)
    {
        SCOPED_TRACE(tick);
        const std::int64_t before = Manager().GetStepTime();
        clock.Advance(25);
        FireTimer(Manager());
        // The step time has to grow by 25 even where the clock falls back to 4. If it fell back
        // too, the probe would run 1 step instead of 2.
        EXPECT_EQ(Manager().GetStepTime(), before + 25);
        EXPECT_EQ(probe.Step(Manager().GetStepTime()), 2);
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
