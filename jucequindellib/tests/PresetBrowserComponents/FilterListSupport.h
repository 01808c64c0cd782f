#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/Components/SmartFilledComponentAttribute.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The record a types list reads from a minimal element.
SmartFilledComponentAttribute TypesAttribute(std::int32_t mode = kNotMatchingObscure);

// Clicks item index of the list as the item's own mouse-up does: the item
// toggles, then the list hears the click.
void ClickItem(SmartFilledComponent& list, std::size_t index,
               juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));

// The names of the items in use that are shown.
std::vector<std::string> VisibleNames(const SmartFilledComponent& list);

// Records every text of a list's "UpdateListenersColor".
class ColourJournal : public DeclarativeUI::Slots
{
public:
    explicit ColourJournal(SmartFilledComponent& list);
    std::vector<std::string> mTexts;
};
} // namespace Quindel::JuceQuindelLib::Testing
