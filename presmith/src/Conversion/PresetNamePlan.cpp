#include "Conversion/PresetNamePlan.h"

#include "Conversion/UniquePresetName.h"

namespace Quindel
{
std::string PresetNamePlan::Plan(const std::string& productFolder, JuceQuindelLib::PresetDataId& id)
{
    NumberPresetName(productFolder, id, [this](const std::string& path) { return !IsPlanned(path); });
    return *mPlanned.insert(id.GetFilePath(productFolder)).first;
}

bool PresetNamePlan::IsWrittenForAnother(const std::string& path, const std::wstring& source) const
{
    const auto found = mWriters.find(path);
    return found != mWriters.end() && found->second != source;
}
} // namespace Quindel
