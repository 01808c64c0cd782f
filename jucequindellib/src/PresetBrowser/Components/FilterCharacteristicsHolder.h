#pragma once

#include "PresetBrowser/Components/SmartFilledComponent.h"

namespace Quindel::JuceQuindelLib
{
// The characteristics filter: its names come through the link table between
// presets and characteristics, and its active names combine with AND (the
// search groups by preset and counts them).
class FilterCharacteristicsHolder : public SmartFilledComponent
{
public:
    using SmartFilledComponent::SmartFilledComponent;

    // The factory of "filtercharacteristicsholder".
    static std::unique_ptr<FilterCharacteristicsHolder> Create(const Ground::XmlNode& node, const std::string& name,
                                                               IPresetManager* presetManager,
                                                               const DeclarativeUI::UIBuildContext& context);

    std::string GetItemsQuery(const std::string& condition, const std::string& alias) const override;
    // The joins of the link table and the condition on the active names; the
    // joiner is not used.
    std::string BuildCondition(const std::string& joiner) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterCharacteristicsHolder)
};
} // namespace Quindel::JuceQuindelLib
