#pragma once

#include "DeclarativeUI/IParameterControllerGenerator.h"

#include <string>

namespace Quindel::JuceQuindelLib
{
// The builder's parameter side over the default parameter model: it makes
// BasicParameterControllers, prints the table and resolves names to ids.
class BasicUIBuilder : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;
    // One "gui" line per id 0 .. count - 1 with its name and value.
    void PrintParameters(int) override;
    // The lowest id whose name is exactly paramName; -1 when none. The
    // component name and the flag are not read.
    virtual std::int32_t GetParamIdFromName(const std::string& componentName, const std::string& paramName,
                                            bool& isInternal);
};
} // namespace Quindel::JuceQuindelLib
