// The cable panel in a real window on the display: ports hidden while the
// panel is showing disconnect their cables, and the timer steps only the
// cables on screen.
#include "CablePanelSupport.h"

#include "ManualClock.h"
#include "Timers.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
class CableWindowTest : public CablePanelTest
{
protected:
    void ShowPanel(const std::string& managerAttributes = "")
    {
        BuildPanel(managerAttributes);
        mRoot.setTopLeftPosition(40, 40);
        mRoot.addToDesktop(0);
        mRoot.setVisible(true);
        ASSERT_TRUE(Manager().isShowing());
    }
    ~CableWindowTest() override { mRoot.removeFromDesktop(); }
};

TEST_F(CableWindowTest, HidingAnOutputDisconnectsEveryInputItFed)
{
    ShowPanel();
    mModel.WriteFromOutside(1, StepValue(1));
    mModel.WriteFromOutside(2, StepValue(1));
    ASSERT_TRUE(CableShown(0));
    Output(2).setVisible(false);
    EXPECT_EQ(mModel.Value(1), StepValue(1));
    Output(1).setVisible(false);
    EXPECT_EQ(mModel.Value(1), StepValue(0));
    EXPECT_EQ(mModel.Value(2), StepValue(0));
    EXPECT_FALSE(CableShown(0));
    EXPECT_FALSE(CableShown(1));
}

TEST_F(CableWindowTest, HidingAnInputDisconnectsIt)
{
    ShowPanel();
    mModel.WriteFromOutside(1, StepValue(2));
    mModel.WriteFromOutside(2, StepValue(2));
    Input(1).setVisible(false);
    EXPECT_EQ(mModel.Value(1), StepValue(0));
    EXPECT_EQ(mModel.Value(2), StepValue(2));
}

TEST_F(CableWindowTest, PortsHiddenWhileThePanelIsOffScreenKeepTheirConnections)
{
    BuildPanel();
    mModel.WriteFromOutside(1, StepValue(1));
    Output(1).setVisible(false);
    EXPECT_EQ(mModel.Value(1), StepValue(1));
}

TEST_F(CableWindowTest, OnlyTheCablesOnScreenAreStepped)
{
    ManualClock clock;
    // The display's pointer is shared with the other test programs: wherever
    // they leave it, no finger pushes the cables here, only gravity moves them.
    ShowPanel(R"(finger_active="0")");
    mModel.WriteFromOutside(1, StepValue(1));
    const std::vector<CablePoint> laidOut = Manager().GetCable(0)->GetPoints();
    const std::vector<CablePoint> hidden = Manager().GetCable(1)->GetPoints();
    clock.Advance(25);
    FireTimer(Manager());
    // Gravity pulls the shown cable's inner points down.
    EXPECT_GT(Manager().GetCable(0)->GetPoints()[20].GetY(), laidOut[20].GetY());
    EXPECT_EQ(Manager().GetCable(1)->GetPoints()[20].GetY(), hidden[20].GetY());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
