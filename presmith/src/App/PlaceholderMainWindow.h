#pragma once

#include "App/ApplicationParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel
{
// The main window until the converter window is built: an empty
// "Presmith" window whose close button ends the application.
class PlaceholderMainWindow : public juce::DocumentWindow, public IMainWindow
{
public:
    PlaceholderMainWindow();

    void Init() override;
    void closeButtonPressed() override;
};

// The placeholder window with JUCE's own look and feel.
ApplicationParts MakePlaceholderApplicationParts();
} // namespace Quindel
