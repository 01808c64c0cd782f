#pragma once

namespace Quindel::Orlun
{
// The table T[0..trunc(size)] read at position x (0..1), rescaled so that
// T[0] gives 0 and the last entry 1.
float InterpolateTable(float x, const float* table, float size);

// The position (0..1) whose rescaled table value is y, found by a binary
// search with halving steps in a rising table, then interpolated.
float InverseInterpolateTable(float y, const float* table, float size);
} // namespace Quindel::Orlun
