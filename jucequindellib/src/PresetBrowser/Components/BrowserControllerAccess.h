#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IPresetManager;
class PresetBrowserController;

// The browser controller that a browser component reaches through the
// builder's preset manager. Throws std::runtime_error while there is no
// preset manager or it holds no controller.
PresetBrowserController& GetBrowserController(IPresetManager* presetManager);
PresetBrowserController& GetPresetBrowserController(const IPresetManager& presetManager);

// A controller on the database that checks the update lock at start and
// updates at once, or on a worker when background is set.
std::unique_ptr<PresetBrowserController> CreatePresetBrowserController(const std::string& databasePath,
                                                                       const std::vector<std::string>& instrumentNames,
                                                                       const std::string& currentInstrument,
                                                                       bool background);
} // namespace Quindel::JuceQuindelLib
