// The X headers come with JUCE's own X11 entry points, which load the
// library at run time.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/orlun/GlxAvailability.h"

namespace Quindel::JuceQuindelLib
{
bool IsGlxAvailable()
{
    ::Display* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;
    int opcode = 0;
    int event = 0;
    int error = 0;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xQueryExtension(display, "GLX", &opcode, &event, &error) != 0;
}
} // namespace Quindel::JuceQuindelLib
