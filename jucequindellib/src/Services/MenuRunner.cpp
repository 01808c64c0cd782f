/*
 * Shows pop-up menus through a replaceable runner and prepares their options. A caller can build
 * the options with MenuOptionsAt and pass them to RunMenu, which asks whichever runner is current
 * at that moment.
 */
#include "Services/MenuRunner.h"

namespace Quindel::JuceQuindelLib
{
int BasicMenuRunner::Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    // showMenu does not change the menu, but JUCE declares it non-const.
    juce::PopupMenu shown(menu);
    return shown.showMenu(options);
}

template <>
IMenuRunner& MenuRunners::Default()
{
    // Built on the first use and kept until the process ends, so the returned reference stays
    // valid.
    static BasicMenuRunner runner;
    return runner;
}

juce::PopupMenu::Options MenuOptionsAt(juce::Component* target, int itemIdThatMustBeVisible, int minimumWidth,
                                       int maximumNumColumns, int standardItemHeight)
{
    // Each "with" call returns a changed copy and leaves its object as it was, so the results have
    // to be chained.
    auto options = juce::PopupMenu::Options()
                       .withItemThatMustBeVisible(itemIdThatMustBeVisible)
                       .withMinimumWidth(minimumWidth)
                       .withMaximumNumColumns(maximumNumColumns)
                       .withStandardItemHeight(standardItemHeight);
    return target != nullptr ? options.withTargetComponent(target) : options;
}

int RunMenu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    return MenuRunners::Current().Run(menu, options);
}
} // namespace Quindel::JuceQuindelLib
