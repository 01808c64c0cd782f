#pragma once

namespace Quindel::Processor
{

// Host values are outside input: NaN counts as 0.
float NumberOrZero(float value);

// A host value for a setting that the engine converts to integers itself (volume, balance,
// tuning, detune, pitch wheel): NaN counts as 0 and the value is held to 0..1, so the
// engine never converts an infinity.
float UnitValue(float value);

} // namespace Quindel::Processor
