/*
 * Runs a real popup menu, with no scripted answer, and closes it from a timer to check that
 * dismissal returns 0 and triggers no item's action.
 */
#include "MenuDismisser.h"
#include "Services/MenuRunner.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
TEST(RealModalMenu, DismissedFromATimerAnswersZeroAndRunsNoItem)
{
    juce::Component target;
    target.setBounds(100, 100, 120, 30);
    target.addToDesktop(0);
    target.setVisible(true);

    std::vector<int> chosen;
    juce::PopupMenu menu;
    for (int id = 1; id <= 3; ++id)
    {
        juce::PopupMenu::Item item("item " + juce::String(id));
        item.itemID = id;
        item.action = [&chosen, id] { chosen.push_back(id); };
        menu.addItem(std::move(item));
    }

    MenuDismisser dismisser;
    // The timer must start before RunMenu, which returns only once the menu has closed.
    dismisser.startTimer(50);
    const int answer = RunMenu(menu, MenuOptionsAt(&target));
    EXPECT_TRUE(dismisser.mDismissedOne);
    EXPECT_EQ(answer, 0);
    // Lets messages still queued arrive, so a late action would show up in chosen.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_TRUE(chosen.empty());
    target.removeFromDesktop();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
