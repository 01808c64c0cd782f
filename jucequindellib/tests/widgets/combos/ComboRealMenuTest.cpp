// The combo box's menu as the user meets it: a real modal menu on the display.
#include "ComboTestSupport.h"

#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Dismisses the open menus once one shows, from the modal loop's own timer.
class Dismisser : public juce::Timer
{
public:
    void timerCallback() override
    {
        ++mTicks;
        if (juce::PopupMenu::dismissAllActiveMenus() || mTicks > 100)
        {
            mDismissedOne = mTicks <= 100;
            stopTimer();
        }
    }

    int mTicks = 0;
    bool mDismissedOne = false;
};

using ComboRealMenuTest = ComboTest;

TEST_F(ComboRealMenuTest, ADismissedMenuWritesNothing)
{
    Combobox box("combo", &mModel, 1);
    box.setBounds(100, 100, 120, 30);
    box.addToDesktop(0);
    box.setVisible(true);
    SignalRecorder signals(box);

    Dismisser dismisser;
    dismisser.startTimer(50);
    box.mouseDown(MouseEventAt(box, 1, 1));
    EXPECT_TRUE(dismisser.mDismissedOne);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"mousedown 1 left"});
    EXPECT_TRUE(signals.mLines.empty());
    EXPECT_EQ(box.GetText(), "A");
    box.removeFromDesktop();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
