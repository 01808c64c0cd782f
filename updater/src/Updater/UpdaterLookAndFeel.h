#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::Updater
{
// The updater's look: the version-3 look with a flat light-blue progress bar
// and its percentage centred on it.
class UpdaterLookAndFeel : public juce::LookAndFeel_V3
{
public:
    UpdaterLookAndFeel();

    void drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                         const juce::String& text) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdaterLookAndFeel)
};
} // namespace Quindel::Updater
