/*
 * Supplies the application's two factories: one returns the shared look and feel, the other builds
 * a new converter window.
 */
#include "GUI/ConverterApplicationParts.h"

#include "GUI/PCWindow.h"
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel
{
ApplicationParts MakeConverterApplicationParts()
{
    return {[]() -> juce::LookAndFeel* { return CSingleton<JuceQuindelLib::ALookAndFeel>::GetInstance(); },
            [] { return std::make_unique<PCWindow>(); }};
}
} // namespace Quindel
