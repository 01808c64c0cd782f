#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The value truncated toward zero, saturating at the limits of int; 0 for a
// value that is not a number. Sizes computed in floating point become pixels
// without the undefined conversion of an out-of-range value.
int TruncatedInt(double value);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
