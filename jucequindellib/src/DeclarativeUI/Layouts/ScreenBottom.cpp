#include "DeclarativeUI/Layouts/ScreenBottom.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
std::optional<int> GetDisplaysUserAreaBottom()
{
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    // Without an X server JUCE knows no display, and an empty area would
    // squeeze every fit-to-screen layout to nothing.
    if (displays.displays.isEmpty())
        return std::nullopt;
    return displays.getTotalBounds(true).getBottom();
}
} // namespace Quindel::JuceQuindelLib
