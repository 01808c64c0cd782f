#pragma once

#include "DeclarativeUI/Parameters/DataBlock.h"
#include "DeclarativeUI/Parameters/ParameterDescriptor.h"
#include "core/CSingleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class IViewControlled;
}

namespace Quindel::JuceQuindelLib
{
// The process-wide table of the default parameter model, keyed by parameter
// id in unsigned order. It starts empty; DeclareParameter is the one way in.
// Ids without a descriptor answer a fresh descriptor with an empty name and
// drop every write. Message thread only.
class BasicParametersDescriptors : public CSingleton<BasicParametersDescriptors>
{
public:
    BasicParametersDescriptors() = default;

    // Enters or replaces the descriptor of an id (name, preset slot,
    // discreteness, step names, unit, default, value, mapping, data). The
    // views already registered for the id stay registered; the listeners of
    // the given descriptor are ignored.
    void DeclareParameter(std::int32_t paramId, const ParameterDescriptor& descriptor);

    ParameterDescriptor GetDescriptor(std::int32_t paramId) const;
    std::vector<std::int32_t> GetAllParamIds() const;

    void AddListener(std::int32_t paramId, DeclarativeUI::IViewControlled* view);
    // Undoes one AddListener of the view.
    void RemoveListener(std::int32_t paramId, DeclarativeUI::IViewControlled* view);

    // Stores the value unclamped; with notify every registered view hears of
    // it. A value that is not finite is refused with a line naming the
    // parameter and the value, and the parameter keeps its value.
    void SetValue(std::int32_t paramId, float value, bool notify);
    void SetData(std::int32_t paramId, const DataBlock& block, bool notify);
    // The text's bytes, without a terminating zero.
    void SetDataFromString(std::int32_t paramId, const std::string& text, bool notify);

private:
    ParameterDescriptor* Find(std::int32_t paramId);
    // A view removed by an earlier listener during the round is skipped.
    void Notify(std::int32_t paramId);

    std::map<std::uint32_t, ParameterDescriptor> mDescriptors;
};
} // namespace Quindel::JuceQuindelLib
