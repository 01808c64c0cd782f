#pragma once

namespace corrinv
{

// The C runtime's rand() of the instrument's original platform: one state per thread,
// starting at 1, never reseeded; 0..32767.
int CrtRand();

} // namespace corrinv
