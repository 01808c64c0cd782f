#pragma once

#include "engine/Connection.h"
#include "engine/OutputPort.h"

namespace corrinv
{

constexpr int kBlockFrames = 32;

// Sums the control sources of n consecutive inputs into out[0..n-1], shaped by each
// connection's curve and depth scale; answers the connections those inputs hold.
int ReadModulationInputs(const Connection* first, OutputPort* const* sources, const int* counts, int n, float* out);

// The gate event of one input: 0 idle, 1 gate-on edge, 2 held, 3 gate-off edge.
int ReadGateEvent(const Connection* first, OutputPort* const* sources, const int* counts);

// A 7-, 13- or N-point curve read at x: clamps at both ends, linear between points.
float ReadPointCurve(const float* points, int count, float x);

// The depth scale a connection's second amount selects.
float ConnectionDepthScale(int16_t amount2);

// The shaping of a control source by a connection's second amount.
float ShapeConnectionAmount(const Connection& connection);

// out[32] := the first connection's source buffer x amount / 16384 x scale; zeros when the
// input has no connection or its source is a control output without a buffer.
void ReadScaledAudio(const Connection* first, OutputPort* const* sources, int count, float scale, float* out);

// Parameter p of a module block as load receives it (two header words, then the
// parameters); 0 past the block's count.
inline int16_t BlockParameter(const int16_t* block, int count, int p)
{
    return p < count ? block[p + 2] : 0;
}

// Index of the first connection of input `input` (counts of the inputs before it summed).
int FirstConnectionOf(const int* counts, int input);

} // namespace corrinv
