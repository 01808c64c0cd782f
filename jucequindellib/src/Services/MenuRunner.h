#pragma once

#include "Services/ReplaceableInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// Shows a pop-up menu modally and answers the chosen item id, 0 when the
// menu was dismissed.
class IMenuRunner
{
public:
    virtual ~IMenuRunner() = default;
    virtual int Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) = 0;
};

// JUCE's own modal menu loop.
class BasicMenuRunner : public IMenuRunner
{
public:
    int Run(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override;
};

using MenuRunners = ReplaceableInstance<IMenuRunner>;
template <>
IMenuRunner& MenuRunners::Default();

// The options that juce::PopupMenu::showAt gives a menu attached to the target
// (null: at the mouse).
juce::PopupMenu::Options MenuOptionsAt(juce::Component* target, int itemIdThatMustBeVisible = 0, int minimumWidth = 0,
                                       int maximumNumColumns = 0, int standardItemHeight = 0);

// Runs the menu with the current runner; answers the chosen id, 0 when dismissed.
int RunMenu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options);
} // namespace Quindel::JuceQuindelLib
