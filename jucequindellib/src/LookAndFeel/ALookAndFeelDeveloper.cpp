// The look of the views meant for developers: the debug toolbar and the log.
#include "LookAndFeel/ALookAndFeel.h"

#include <array>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Dark blue buttons with white text on a mid grey strip.
constexpr juce::uint32 kToolbarBackground = 0xFF555555;
constexpr juce::uint32 kToolbarButtonBackground = 0xFF00008B;
constexpr juce::uint32 kToolbarButtonText = 0xFFFFFFFF;

// Debug, info, notice, warning, error, except, assert.
constexpr std::array<juce::uint32, 7> kLogLevelColours = {0xFF0000FF, 0xFF000000, 0xFF000000, 0xFFFFA500,
                                                          0xFFFF0000, 0xFF800080, 0xFFFF0000};
constexpr juce::uint32 kOtherLevelColour = 0xFF000000;
} // namespace

ALookAndFeel::DebugToolbarColours ALookAndFeel::GetDebugToolbarColours() const
{
    return {juce::Colour(kToolbarBackground), juce::Colour(kToolbarButtonBackground), juce::Colour(kToolbarButtonText)};
}

juce::Colour ALookAndFeel::GetLogLevelColour(int level) const
{
    if (level < 0 || level >= static_cast<int>(kLogLevelColours.size()))
        return juce::Colour(kOtherLevelColour);
    return juce::Colour(kLogLevelColours[static_cast<std::size_t>(level)]);
}
} // namespace Quindel::JuceQuindelLib
