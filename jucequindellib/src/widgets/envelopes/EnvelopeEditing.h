#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <initializer_list>

namespace Quindel::JuceQuindelLib
{
// The index of the point nearest to the position, an earlier point keeping
// a tie; -1 when even the nearest is farther than the squared distance.
int NearestWithin(const juce::Point<float>* points, int count, juce::Point<float> position, float maxDistanceSquared);

// Begins or ends the edit of each bound parameter; -1 ids are skipped.
void BracketEdits(DeclarativeUI::IViewControlled& view, std::initializer_list<std::int32_t> paramIds, bool begin);
} // namespace Quindel::JuceQuindelLib
