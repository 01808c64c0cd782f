#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib::Testing
{
// Dismisses the open menus once one shows, from the modal loop's own timer;
// gives up after 100 ticks so that a menu that never shows cannot hang a test.
class MenuDismisser : public juce::Timer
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
} // namespace Quindel::JuceQuindelLib::Testing
