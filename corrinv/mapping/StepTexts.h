#pragma once

#include "mapping/ValueText.h"

#include <cstddef>

namespace Quindel::Processor
{

// The text of the step a value selects among count texts (nearest integer to
// (count - 1) x value); a step outside the list gives the empty text.
void StepText(ValueText& out, float value, const char* const* texts, std::size_t count);

} // namespace Quindel::Processor
