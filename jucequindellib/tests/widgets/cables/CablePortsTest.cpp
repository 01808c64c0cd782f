// The cable ports: the input's right-click menu, its empty text and mouse
// handling, and the output's target and colour.
#include "CablePanelSupport.h"

#include "ModalAnswers.h"
#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using CablePortsTest = CablePanelTest;

// Hears what an input tells its listeners.
class PortListener : public DeclarativeUI::ISmartComponentListener
{
public:
    PortListener() : ISmartComponentListener("port listener") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("click");
    }
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("down");
    }
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("up");
    }

    // Filled in the order the calls arrive, so a test can compare their order as well as their
    // content.
    std::vector<std::string> mLines;
};

// A display-order is a list of step numbers joined by underscores: "1_2" lists osc1 and osc2,
// "3_0" lists osc3 and then none. The last submenu has no title, and the expected menus hold no
// entry for it although it names step 1.
const char* const kSubMenus = R"(<submenu title="Oscillators" display-order="1_2"/>)"
                              R"(<submenu title="Others" display-order="3_0"/><submenu display-order="1"/>)";

// Attributes land inside the opening tag and children between the tags. The title "in" is the name
// the tests look the input up by, and it also appears in the build's error messages.
std::string InputElement(const std::string& attributes, const std::string& children = kSubMenus)
{
    return R"(<cableinput title="in" param="1" x="0" y="0" w="20" h="20" )" + attributes + ">" + children +
           "</cableinput>";
}

TEST_F(CablePortsTest, TheMenuTicksTheCurrentOutputAndOffersWhatTheStateAllows)
{
    struct Case
    {
        const char* mAttributes;
        int mStep;
        // Entries read as id:text, with submenu items in brackets and * after what is ticked. An
        // output's id is 10 plus its step, so osc2 (step 2) is 12 and none (step 0) is 10. A
        // submenu holding the ticked item is ticked too.
        const char* mMenu;
    };
    // Remove Connection appears while the current step is not the none-index, even when it is the
    // bypass step as in the last case. Bypass Default Connection appears at the none step, and
    // only if a bypass-index is given.
    const Case cases[] = {
        {R"(none-index="0")", 2,
         "0:Filter In#, 0:Oscillators*[11:osc1, 12:osc2*], 0:Others[13:osc3, 10:none], 0:|, 2:Remove Connection"},
        {R"(none-index="0" bypass-index="3")", 0,
         "0:Filter In#, 0:Oscillators[11:osc1, 12:osc2], 0:Others*[13:osc3, 10:none*], 0:|, "
         "1:Bypass Default Connection"},
        {R"(none-index="0")", 0, "0:Filter In#, 0:Oscillators[11:osc1, 12:osc2], 0:Others*[13:osc3, 10:none*], 0:|"},
        {R"(none-index="0" bypass-index="3")", 3,
         "0:Filter In#, 0:Oscillators[11:osc1, 12:osc2], 0:Others*[13:osc3*, 10:none], 0:|, 2:Remove Connection"},
    };
    mModel.Parameter(1).mDisplayName = "Filter In";
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes + std::string(" step ") + std::to_string(test.mStep));
        // The step is set before the build, so the input starts out on it.
        mModel.WriteFromOutside(1, StepValue(test.mStep), false);
        ASSERT_TRUE(Build(InputElement(test.mAttributes))) << ErrorMessage();
        EXPECT_EQ(DescribeMenu(ReadMenu(Get<CableInput>("in").BuildInputMenu())), test.mMenu);
        StartOver();
    }
}

TEST_F(CablePortsTest, ARightClickWritesTheChosenStep)
{
    struct Case
    {
        int mStep;
        int mAnswer;
        int mWritten;
    };
    // Bypass writes the bypass-index 3, removal writes the none-index 0, and an output id writes
    // the id less kFirstOutputId. Answer 0 is what a JUCE menu returns when dismissed, so step 1
    // stays.
    const Case cases[] = {
        {0, CableInput::kBypassId, 3},
        {2, CableInput::kRemoveId, 0},
        {0, CableInput::kFirstOutputId + 2, 2},
        {1, 0, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAnswer);
        mModel.WriteFromOutside(1, StepValue(test.mStep), false);
        ASSERT_TRUE(Build(InputElement(R"(none-index="0" bypass-index="3")"))) << ErrorMessage();
        CableInput& input = Get<CableInput>("in");
        // Must exist before the click, since it supplies the answer to the menu that the click
        // opens.
        ScopedMenuAnswer answer(test.mAnswer);
        ClickAt(input, 5.0f, 5.0f, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
        // Stops the test here if no menu was shown, because the next check indexes the first one.
        ASSERT_EQ(answer.mShown.size(), 1u);
        EXPECT_EQ(answer.mShown[0].mTarget, &input);
        EXPECT_EQ(mModel.Value(1), StepValue(test.mWritten));
        EXPECT_EQ(input.GetText(), "");
        StartOver();
    }
}

TEST_F(CablePortsTest, ALeftClickOpensNothingButTheListenersHearIt)
{
    mModel.WriteFromOutside(1, StepValue(1), false);
    ASSERT_TRUE(Build(InputElement(R"(none-index="0")"))) << ErrorMessage();
    CableInput& input = Get<CableInput>("in");
    PortListener listener;
    input.AddListener(&listener);
    // The prepared answer would remove the connection, so a menu opened by mistake would also show
    // as a change from step 1 to step 0.
    ScopedMenuAnswer answer(CableInput::kRemoveId);
    ClickAt(input, 5.0f, 5.0f);
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_EQ(mModel.Value(1), StepValue(1));
    EXPECT_EQ(listener.mLines, (std::vector<std::string>{"click", "down", "up"}));
    // The listener is a local that dies before the fixture's input, so it is taken off first to
    // leave no dangling pointer.
    input.RemoveListener(&listener);
}

TEST_F(CablePortsTest, TheInputNeverShowsAValueText)
{
    ASSERT_TRUE(Build(InputElement(""))) << ErrorMessage();
    CableInput& input = Get<CableInput>("in");
    EXPECT_EQ(input.GetText(), "");
    // Step 2 is named "osc2", so a text that followed the parameter would show up in the next
    // check.
    mModel.WriteFromOutside(1, StepValue(2));
    EXPECT_EQ(input.GetText(), "");
    // Both indexes read -1, which is no valid step, when their attributes are absent.
    EXPECT_EQ(input.GetNoneIndex(), -1);
    EXPECT_EQ(input.GetBypassIndex(), -1);
}

TEST_F(CablePortsTest, SubMenusComeFromTheElementThenItsStyle)
{
    const std::string styles = R"(<predefined-styles><predefined-style title="socket" none-index="0" bypass-index="2">)"
                               R"(<submenu title="Styled" display-order="3"/></predefined-style></predefined-styles>)";
    ASSERT_TRUE(
        Build(InputElement(R"(predefined-style="socket")", R"(<submenu title="Own" display-order="1"/>)"), "", styles))
        << ErrorMessage();
    // The style's submenu is added after the element's own rather than replaced by it, while the
    // two indexes come from the style alone.
    const CableInput& input = Get<CableInput>("in");
    ASSERT_EQ(input.GetSubMenus().size(), 2u);
    EXPECT_EQ(input.GetSubMenus()[0].mTitle, "Own");
    EXPECT_EQ(input.GetSubMenus()[1].mTitle, "Styled");
    EXPECT_EQ(input.GetSubMenus()[1].mSteps, std::vector<int>{3});
    EXPECT_EQ(input.GetNoneIndex(), 0);
    EXPECT_EQ(input.GetBypassIndex(), 2);
}

TEST_F(CablePortsTest, BadSubMenuOrdersFailTheBuild)
{
    // The parameter has steps 0 to 3. The first order lists five numbers for four steps, the next
    // two name a step outside the range, and the last fails as a number. The "in" inside the
    // messages is the component's title.
    const std::pair<const char*, const char*> cases[] = {
        {"1_2_3_0_1", "display-order 1_2_3_0_1 attribute on component in not well formed (idxVstX_idxVstY_...)"},
        {"1_4", "display-order 1_4 attribute on component in out of order for indexParam 4"},
        // A negative step would take the id of "Remove Connection".
        {"-8", "display-order -8 attribute on component in out of order for indexParam -8"},
        {"1_x", "invalid stoi argument"},
    };
    for (const auto& [order, message] : cases)
    {
        SCOPED_TRACE(order);
        EXPECT_FALSE(Build(InputElement("", std::string(R"(<submenu title="S" display-order=")") + order + "\"/>")));
        EXPECT_EQ(ErrorMessage(), message);
        StartOver();
    }
}

TEST_F(CablePortsTest, TheOutputReadsItsTargetWithConstantsAndItsColour)
{
    // The constant is replaced inside a longer word: SOURCE2 becomes osc2.
    const std::string constants = R"(<constants><string name="SOURCE" value="osc"/></constants>)";
    ASSERT_TRUE(
        Build(R"(<cableoutput title="out" out-target="SOURCE2" cable-color="FF00FF00" x="0" y="0" w="5" h="5"/>)"
              R"(<cableoutput title="plain" out-target="lfo" x="0" y="0" w="5" h="5"/>)",
              "", constants))
        << ErrorMessage();
    EXPECT_EQ(Get<CableOutput>("out").GetOutTarget(), "osc2");
    EXPECT_EQ(Get<CableOutput>("out").GetCableColour(), juce::Colour(0xFF00FF00));
    // Without a cable-color the output reports a default-constructed colour, which is transparent
    // black. Its target "lfo" names no step of the parameters, and the build still succeeds.
    EXPECT_EQ(Get<CableOutput>("plain").GetCableColour(), juce::Colour());
}

TEST_F(CablePortsTest, AnOutputWithoutTargetFailsTheBuild)
{
    EXPECT_FALSE(Build(R"(<cableoutput title="out" x="0" y="0" w="5" h="5"/>)"));
    EXPECT_EQ(ErrorMessage(), "Attribute (out-target) required not defined");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
