#pragma once

#include "Preset/PresetData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;

// The preset manager's one way into the parameter model: moves values
// between a PresetData and the parameters, a parameter's key being its name.
class IPresetParamWrapper
{
public:
    explicit IPresetParamWrapper(IPresetManager& presetManager) : mPresetManager(presetManager) {}
    virtual ~IPresetParamWrapper() = default;
    IPresetParamWrapper(const IPresetParamWrapper&) = delete;
    IPresetParamWrapper& operator=(const IPresetParamWrapper&) = delete;

    // Called at the start of IPresetManager::LoadPreset.
    virtual void BeforeLoadPreset() {}
    // Sets the parameter from the preset's text value, else its float value,
    // without notifying the views; nothing when the key is absent.
    virtual void LoadParamFromPreset(const PresetData& preset, std::int32_t paramId) = 0;
    // Writes the parameter's value: data as text, others as float.
    virtual void SaveParamToPreset(PresetData& preset, std::int32_t paramId) = 0;
    virtual std::string GetParamName(std::int32_t paramId) = 0;
    // The part the parameter belongs to.
    virtual std::int32_t GetParamSlot(std::int32_t paramId) = 0;
    virtual std::vector<std::int32_t> GetAllParamIds(int slot) = 0;

    // The ids of GetAllParamIds (currentSlot) that belong to part, in order.
    std::vector<std::int32_t> GetParamsOfSlot(int part, int currentSlot);
    // The current values of part's parameters in a new preset.
    PresetData SavePresetParams(int part, int currentSlot);
    // Every value of the preset into the parameter model; a single of
    // instrument 1 uses the ids of slot 0. Answers true.
    bool LoadAllParams(const PresetData& preset, int slot);
    // The manager's current preset with the values as they sound now.
    PresetData CaptureCurrentPreset(int slot);
    // Pushes the stored preset of id (found through the browser) into part
    // of the slot being edited. Answers true.
    bool LoadPresetIdOnSlot(const PresetDataId& id, int part, int currentSlot);
    // Copies the values of one part onto another. Answers true.
    bool CopyPart(int fromPart, int toPart, int currentSlot);

protected:
    IPresetManager& mPresetManager;

private:
    void LoadParams(const PresetData& preset, const std::vector<std::int32_t>& paramIds);
};
} // namespace Quindel::JuceQuindelLib
