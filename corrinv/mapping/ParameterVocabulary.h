#pragma once

#include <cstdint>

namespace Quindel::Processor
{

// Module words scale a normalised value so that this word stands for 1.0.
constexpr int kWordOne = 16384;

// The index of a part-0 parameter in part 0 (lower, "PROG1_") or part 1 (upper, "PROG2_").
int PartParameterIndex(int index, int part);

// step / (count - 1), and 0 when there is a single step.
float NormaliseStep(int count, int step);

// Nearest integer of x with halves away from zero, clamped to the int32 range; NaN gives 0.
int32_t NearestInteger(double x);

// x truncated toward zero and clamped to the int32 range; NaN gives 0.
int32_t TruncatedInteger(double x);

// The step (0..count-1) a normalised value selects among count steps. Values outside 0..1
// and NaN never select a step outside the list.
int StepOfValue(int count, float value);

// A continuous value as a module word: value x 16384 truncated toward zero, held in 16 bits.
int16_t ValueToWord(float value);
float WordToValue(int word);

// An on/off word: the value truncated toward zero, so only 1.0 switches on.
int16_t SwitchWord(float value);

} // namespace Quindel::Processor
