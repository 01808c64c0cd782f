#pragma once

#include <cstdint>

namespace Quindel::CorrinValueTransforms
{
// The engine's value of a program parameter as the new product stores it:
// switches snapped to 0 or 1, the LFO shape and sync-rate steps remapped.
float TransformProgramValue(uint32_t index, float value);

// The engine's value of a multi parameter: switches snapped to 0 or 1.
float TransformMultiValue(uint32_t index, float value);
} // namespace Quindel::CorrinValueTransforms
