/*
 * Copies single parameter values between a preset and the shared parameter table. The paramId
 * picks a descriptor, and the descriptor's name is the key in the preset. Data parameters travel
 * as text in one map and the rest as numbers in another, so loading and saving have to agree on
 * which map is used.
 */
#include "DeclarativeUI/BasicPresetParamWrapper.h"

#include "DeclarativeUI/BasicParametersDescriptors.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
BasicParametersDescriptors& Table()
{
    return *CSingleton<BasicParametersDescriptors>::GetInstance();
}
} // namespace

void BasicPresetParamWrapper::LoadParamFromPreset(const PresetData& preset, std::int32_t paramId)
{
    const std::string key = GetParamName(paramId);
    // Text is looked up first, so it wins when both maps hold the key. A key in neither map leaves
    // the table's current value as it is.
    if (const auto text = preset.mTextValues.find(key); text != preset.mTextValues.end())
        Table().SetDataFromString(paramId, text->second, false);
    else if (const auto value = preset.mParamValues.find(key); value != preset.mParamValues.end())
        Table().SetValue(paramId, value->second, false);
}

void BasicPresetParamWrapper::SaveParamToPreset(PresetData& preset, std::int32_t paramId)
{
    const ParameterDescriptor descriptor = Table().GetDescriptor(paramId);
    if (descriptor.mIsData)
        preset.mTextValues[descriptor.mName] = descriptor.GetDataAsString();
    else
        preset.mParamValues[descriptor.mName] = descriptor.mValue;
}

std::string BasicPresetParamWrapper::GetParamName(std::int32_t paramId)
{
    return Table().GetDescriptor(paramId).mName;
}

std::int32_t BasicPresetParamWrapper::GetParamSlot(std::int32_t paramId)
{
    return Table().GetDescriptor(paramId).mPresetSlot;
}

std::vector<std::int32_t> BasicPresetParamWrapper::GetAllParamIds(int)
{
    return Table().GetAllParamIds();
}
} // namespace Quindel::JuceQuindelLib
