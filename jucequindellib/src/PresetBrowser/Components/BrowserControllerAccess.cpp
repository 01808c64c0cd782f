/*
 * Finds the browser controller behind a preset manager and builds new controllers on a database.
 * The pointer overload only adds a null check before it hands on to the reference overload, which
 * casts the manager's preset index. Both refuse with the same std::runtime_error, so a caller has
 * one failure to handle.
 */
#include "PresetBrowser/Components/BrowserControllerAccess.h"

#include "Preset/IPresetManager.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
PresetBrowserController& GetBrowserController(IPresetManager* presetManager)
{
    // The same refusal as for a preset manager without a controller.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return GetPresetBrowserController(*presetManager);
}

PresetBrowserController& GetPresetBrowserController(const IPresetManager& presetManager)
{
    // The cast gives null both for a missing index and for an index of another type, so the one
    // check below covers both.
    auto* controller = dynamic_cast<PresetBrowserController*>(presetManager.GetPresetIndex());
    if (controller == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return *controller;
}

std::unique_ptr<PresetBrowserController> CreatePresetBrowserController(const std::string& databasePath,
                                                                       const std::vector<std::string>& instrumentNames,
                                                                       const std::string& currentInstrument,
                                                                       bool background)
{
    return std::make_unique<PresetBrowserController>(databasePath, instrumentNames, currentInstrument, true,
                                                     background);
}
} // namespace Quindel::JuceQuindelLib
