#pragma once

#include "Preset/IPresetParamWrapper.h"

namespace Quindel::JuceQuindelLib
{
// The parameter wrapper over BasicParametersDescriptors: a parameter's key
// is its descriptor's name, its part the descriptor's preset slot.
class BasicPresetParamWrapper : public IPresetParamWrapper
{
public:
    using IPresetParamWrapper::IPresetParamWrapper;

    // The text value is looked at first, whatever the descriptor's data flag.
    void LoadParamFromPreset(const PresetData& preset, std::int32_t paramId) override;
    void SaveParamToPreset(PresetData& preset, std::int32_t paramId) override;
    std::string GetParamName(std::int32_t paramId) override;
    std::int32_t GetParamSlot(std::int32_t paramId) override;
    // Every declared id; the slot is not read.
    std::vector<std::int32_t> GetAllParamIds(int slot) override;
};
} // namespace Quindel::JuceQuindelLib
