/*
 * Builds the panel for the cable manager tests and plays mouse drags on it. The constructor
 * declares the parameters that the text from Panel refers to, and BuildPanel builds that text.
 * Drag needs the built panel, since it works out positions from the manager's place on screen.
 */
#include "CablePanelSupport.h"

#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
CablePanelTest::CablePanelTest()
{
    // osc3 has no output in Panel, which gives the tests a step that leads nowhere.
    for (const std::int32_t id : {1, 2, 3})
        mModel.DeclareSteps(id, {"none", "osc1", "osc2", "osc3"});
}

std::string CablePanelTest::Panel(const std::string& managerAttributes, const std::string& children)
{
    return R"(<cablemanager title="pm" x="0" y="0" w="200" h="100" nb-inputs="2" nb-outputs="2" none-index="0" )" +
           managerAttributes +
           R"(><multiple_params param="1"/><multiple_params param="2"/>)"
           R"(<cableinput title="pm In 1" param="1" x="10" y="10" w="20" h="20" none-index="0"/>)"
           R"(<cableinput title="pm In 2" param="2" x="10" y="60" w="20" h="20" none-index="0"/>)"
           R"(<cableoutput title="pm Out 1" out-target="osc1" cable-color="FFFF0000" x="150" y="10" w="20" h="20"/>)"
           R"(<cableoutput title="pm Out 2" out-target="osc2" x="150" y="60" w="20" h="20"/>)" +
           children + "</cablemanager>";
}

void CablePanelTest::BuildPanel(const std::string& managerAttributes, const std::string& children)
{
    // A failure here leaves this helper only; the calling test runs on.
    ASSERT_TRUE(Build(Panel(managerAttributes, children))) << ErrorMessage();
}

void CablePanelTest::Drag(DeclarativeUI::SmartComponent& from, juce::Point<int> to)
{
    // Mouse events are relative to their component: for Input(1) at (10, 10), a target of (160,
    // 70) becomes (150, 60).
    const juce::Point<int> offset = from.getScreenPosition() - Manager().getScreenPosition();
    const juce::Point<float> end = (to - offset).toFloat();
    from.mouseDown(MouseEventMaker(from, 5.0f, 5.0f));
    from.mouseDrag(MouseEventMaker(from, 8.0f, 8.0f).Dragged());
    from.mouseDrag(MouseEventMaker(from, end.x, end.y).DownAt(5.0f, 5.0f).Dragged());
    from.mouseUp(MouseEventMaker(from, end.x, end.y).DownAt(5.0f, 5.0f).Dragged());
}
} // namespace Quindel::JuceQuindelLib::Testing
