#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// A view bound to parameters: the parameter model calls it when a bound
// parameter changed and asks it to format values.
class IViewControlled
{
public:
    virtual ~IViewControlled() = default;

    virtual void OnParameterChanged(std::int32_t paramId) = 0;
    virtual std::string FormatValue(std::int32_t paramId) = 0;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
