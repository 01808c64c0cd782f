#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Chor parameters as decoded into the instance's ParameterState.
struct ChorusParameters
{
    int32_t voices;
    float delay; // samples
    float rate;  // Hz
    float code;
    float amount;
    int32_t parameter11;
    float feedback;
    int32_t parameter14;
    float spread;
    int32_t unused[4];
    float dryWet;
    float outputGain;
    int32_t sync;
    int32_t bypass;
};

// Chor: modulated short delay lines with feedback; mono (four lines) when only input 0 is
// connected, stereo (eight lines) when input 1 is too.
struct ChorusModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    static constexpr int kLines = 8;
    static constexpr int kLineLength = 8192;
    OutputPort outputs[kOutputCount];
    int32_t writeIndex[kLines];
    double z[kLines];
    double lowPass[kLines];
    double previousRead[kLines];
    double lfoPhase[4];
    double lfoSine[4];
    float smoothedDelay;
    float smoothedRate;
    float smoothedAmount;
    float smoothedFeedback;
    float smoothedSpread;
    int32_t marker;
    // Samples written into each line since it was last cleared; older entries read as 0, so
    // clearing a line costs nothing in the block that does it.
    int32_t written[kLines];
    double lines[kLines][kLineLength];
};

ModuleOperations ChorOperations();

} // namespace corrinv
