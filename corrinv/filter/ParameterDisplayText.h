#pragma once

#include <cstddef>

namespace Quindel::Processor
{

constexpr size_t kDisplayTextBytes = 256;

// Formats a module parameter's display value by the unit code its set-parameter handler
// returned; unknown units give the empty text. Writes at most size bytes, zero included.
void FormatParameterDisplay(int unit, float value, char* text, size_t size);

} // namespace Quindel::Processor
