#pragma once

#include "DeclarativeUI/IViewControlled.h"
#include "DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The combo box bound to one discrete parameter. Its click reaches its
// listeners at the press, so the tooltips hide before its menu opens.
class Combobox : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when the parameter is not discrete.
    Combobox(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId);

    void OnParameterChanged(std::int32_t paramId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Combobox)
};
} // namespace Quindel::JuceQuindelLib
