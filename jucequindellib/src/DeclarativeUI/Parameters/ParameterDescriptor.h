#pragma once

#include "DeclarativeUI/Parameters/DataBlock.h"
#include "math/mapping/Mapping.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class IViewControlled;
}

namespace Quindel::JuceQuindelLib
{
// One parameter's description and state in the default parameter model.
// Copies share the data block; it lives while the table or a copy holds it.
class ParameterDescriptor
{
public:
    ParameterDescriptor();

    // Replaces the block with a copy of size bytes (zeros when data is null;
    // no block for size 0) and marks the parameter as data.
    void SetData(const char* data, std::uint32_t size);
    // The block's bytes up to its first zero byte.
    std::string GetDataAsString() const;
    DataBlock GetData() const;

    bool mIsData = false;
    std::int32_t mPresetSlot = -1;
    std::string mName;
    bool mIsDiscrete = false;
    bool mIsResettable = true;
    float mDefaultValue = 0.5f;
    float mValue = 0.5f;
    std::string mUnit;
    // The names of the steps of a discrete parameter.
    std::vector<std::string> mTextArray;
    MappingTools::Mapping mMapping;
    // The views to notify, each with the number of its registrations: a view
    // whose two controllers point at one parameter stays until both are gone.
    std::map<DeclarativeUI::IViewControlled*, unsigned> mListeners;

private:
    std::shared_ptr<const std::vector<char>> mData;
};
} // namespace Quindel::JuceQuindelLib
