#pragma once

#include "App/ApplicationParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel
{
// A stand-in main window for the start sequence's tests: an empty
// "Presmith" window whose close button ends the application.
class PlaceholderMainWindow : public juce::DocumentWindow, public IMainWindow
{
public:
    PlaceholderMainWindow();

    bool Init() override;
    void closeButtonPressed() override;
};

// The placeholder window with JUCE's own look and feel.
ApplicationParts MakePlaceholderApplicationParts();
} // namespace Quindel
