/*
 * Moves one parameter's value at a time between a PresetData and the BasicParametersDescriptors
 * singleton, which each method asks afresh. Values travel under the descriptor's name in one of
 * two maps, text or float: saving picks the map by the descriptor's data flag, loading by which
 * map holds the key. The base class loops over the ids and calls these methods for each.
 */
#include "Preset/BasicPresetParamWrapper.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"

namespace Quindel::JuceQuindelLib
{
void BasicPresetParamWrapper::LoadParamFromPreset(const PresetData& preset, std::int32_t paramId)
{
    const std::string key = GetParamName(paramId);
    // A key in both maps takes the text and the float is ignored; a key in neither leaves the
    // parameter as it was.
    if (const auto text = preset.mTextValues.find(key); text != preset.mTextValues.end())
        BasicParametersDescriptors::GetInstance()->SetDataFromString(paramId, text->second, false);
    else if (const auto value = preset.mParamValues.find(key); value != preset.mParamValues.end())
        BasicParametersDescriptors::GetInstance()->SetValue(paramId, value->second, false);
}

void BasicPresetParamWrapper::SaveParamToPreset(PresetData& preset, std::int32_t paramId)
{
    const ParameterDescriptor descriptor = BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId);
    if (descriptor.mIsData)
        preset.mTextValues[descriptor.mName] = descriptor.GetDataAsString();
    else
        preset.mParamValues[descriptor.mName] = descriptor.mValue;
}

std::string BasicPresetParamWrapper::GetParamName(std::int32_t paramId)
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mName;
}

std::int32_t BasicPresetParamWrapper::GetParamSlot(std::int32_t paramId)
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(paramId).mPresetSlot;
}

std::vector<std::int32_t> BasicPresetParamWrapper::GetAllParamIds(int)
{
    return BasicParametersDescriptors::GetInstance()->GetAllParamIds();
}
} // namespace Quindel::JuceQuindelLib
