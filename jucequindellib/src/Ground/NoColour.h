#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quindel::JuceQuindelLib::Ground
{
// The colour meaning none for drawables and colour attributes: transparent white.
inline const juce::Colour kNoColour{0x00ffffffu};
} // namespace Quindel::JuceQuindelLib::Ground
