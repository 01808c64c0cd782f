#pragma once

#include "Builder/UIBuilder.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The builder over the default parameter model, the default preset manager
// and the default MIDI assignment manager: it makes BasicParameterControllers,
// prints the table and resolves names to ids.
class BasicUIBuilder : public DeclarativeUI::UIBuilder
{
public:
    // The view is the root of the tree to build; the caller keeps it.
    explicit BasicUIBuilder(DeclarativeUI::SmartComponent* view);

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;
    // One "gui" line per id 0 .. count - 1 with its name and value.
    void PrintParameters(int) override;
    // The lowest id whose name is exactly paramName; -1 when none. The
    // component name and the flag are not read.
    std::int32_t GetParamIdFromName(const std::string& componentName, const std::string& paramName,
                                    bool& isInternal) override;
};
} // namespace Quindel::JuceQuindelLib
