#pragma once

namespace Quindel::JuceQuindelLib
{
class IPresetManager;
class PresetBrowserController;

// The browser controller that a browser component reaches through the
// builder's preset manager. Throws std::runtime_error while there is no
// preset manager or it holds no controller.
PresetBrowserController& GetBrowserController(IPresetManager* presetManager);
} // namespace Quindel::JuceQuindelLib
