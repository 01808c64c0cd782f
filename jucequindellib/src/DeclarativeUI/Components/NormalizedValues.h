#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// index / (count - 1) in single precision; 0 when count - 1 is 0.
float IndexToNormalized(int index, int count);
// The step of count steps that a normalised value falls on: the product
// count x value in single precision truncated toward zero and capped at
// count - 1 (negative for a negative value); 0 when count < 1 or for NaN.
int NormalizedToIndex(float value, int count);
// (value - min) / (max - min) in single precision; 0 when max - min is 0.
float RangeToNormalized(int value, int min, int max);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
