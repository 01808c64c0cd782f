// The combo box's menu as the user meets it: a real modal menu on the display.
#include "ComboTestSupport.h"
#include "MenuDismisser.h"

#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ComboRealMenuTest = ComboTest;

TEST_F(ComboRealMenuTest, ADismissedMenuWritesNothing)
{
    Combobox box("combo", &mModel, 1);
    box.setBounds(100, 100, 120, 30);
    box.addToDesktop(0);
    box.setVisible(true);
    SignalRecorder signals(box);

    MenuDismisser dismisser;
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
