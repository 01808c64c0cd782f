#pragma once

#include "DeclarativeUI/Parameters/IParameterController.h"

#include <cstdint>
#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class IViewControlled;
class SmartComponent;
} // namespace DeclarativeUI

// Makes the controllers through which views reach their parameters.
class IParameterControllerGenerator
{
public:
    virtual ~IParameterControllerGenerator() = default;

    // The owner component is not read by the default model.
    virtual std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                            DeclarativeUI::SmartComponent* owner,
                                                                            DeclarativeUI::IViewControlled* view) = 0;
    // Logs the parameter model; the argument is not read.
    virtual void PrintParameters(int) {}
};
} // namespace Quindel::JuceQuindelLib
