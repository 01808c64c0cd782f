#include "PresetBrowser/Components/BrowserControllerAccess.h"

#include "Preset/IPresetManager.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
PresetBrowserController& GetBrowserController(IPresetManager* presetManager)
{
    // The same refusal as the preset manager's own while it has no controller.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return presetManager->GetPresetBrowserController();
}
} // namespace Quindel::JuceQuindelLib
