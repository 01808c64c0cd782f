#pragma once

#include <string>

namespace Quindel::JuceQuindelLib
{
// The library's preset manager.
class IPresetManager
{
public:
    // The shared presets folder: ProgramData's "Quindel/Presets" when it
    // exists, else "preset" beside the resources folder, created when missing.
    static std::string GetPresetsRootFolder();
};
} // namespace Quindel::JuceQuindelLib
