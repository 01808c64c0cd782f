#pragma once

#include <cstdint>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class SmartFilledComponent;

// The keyboard's walk over the filter lists, taken as one sequence of items
// in the order given (types, factory packs, user packs, characteristics,
// instruments); a null list counts as empty.

// start plus the items in use of every list.
std::int32_t CountFilterItems(const std::vector<SmartFilledComponent*>& lists, std::int32_t start);
// The position of the hovered item in the sequence; -1 when no list has one.
std::int32_t HoveredFilterPosition(const std::vector<SmartFilledComponent*>& lists);
// Moves the hover to the item at position (wrapped around), or on from there
// forwards or backwards to the first item that matches; the other lists lose
// their hover. False when no item can take it.
bool SelectFilterItemAtPosition(const std::vector<SmartFilledComponent*>& lists, std::int32_t position, bool forward);
// Moves the hover by step from where it is (from position 0 without one).
bool MoveFilterHover(const std::vector<SmartFilledComponent*>& lists, std::int32_t step, bool forward);
} // namespace Quindel::JuceQuindelLib
