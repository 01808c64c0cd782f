#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// index / (count - 1) in single precision; 0 when count - 1 is 0.
float IndexToNormalized(int index, int count);
// (value - min) / (max - min) in single precision; 0 when max - min is 0.
float RangeToNormalized(int value, int min, int max);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
