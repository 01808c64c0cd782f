#pragma once

#include <juce_core/juce_core.h>

namespace Quindel
{
class QuindelPreset;

// Owner of presets, told of their changes. A plain object of this class is a
// listener that ignores everything, keeps every attribute single-valued and
// saves all of them.
class QuindelPresetManagerInterface
{
public:
    virtual ~QuindelPresetManagerInterface() = default;

    virtual void OnPresetChanged(QuindelPreset&) {}
    virtual void OnPresetRenamed(QuindelPreset&) {}
    virtual void OnPresetLoaded(QuindelPreset&) {}
    virtual bool IsMultiValueAttribute(const juce::String&) { return false; }
    virtual bool IsSavedAttribute(const juce::String&) { return true; }
};
} // namespace Quindel
