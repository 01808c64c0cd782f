/*
 * Turns a module's incoming connections into values it can use: summed control values, one gate
 * event or a scaled block of audio. Connections and sources are parallel arrays laid out input
 * after input, and counts says how many entries belong to each input, so a position is found by
 * summing the counts before it. Control values are shaped by ShapeConnectionAmount, which takes a
 * curve from the low four bits of the second amount and a depth scale from the bits above them.
 */
#include "engine/modules/ModulationInputs.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

namespace corrinv
{

static_assert(kBlockFrames % 4 == 0, "scaled audio is read four frames at a time");

namespace
{

constexpr float kDepthScale[13] = {1.0f,  7.0f,   9.0f,  48.0f, 72.4f,    100.0f, 108.0f,
                                   11.9f, 35.99f, 27.1f, 24.0f, 0.34481f, 56.1f};
constexpr float kCurveA[7] = {0.0f, 0.047f, 0.269f, 0.51f, 0.735f, 0.947f, 1.0f};
constexpr float kCurve2[7] = {0.0f, 0.0833f, 0.125f, 0.25f, 0.33333f, 0.66666f, 1.0f};
constexpr float kCurve3[7] = {0.0f, 0.0637f, 0.2808f, 0.4996f, 0.7243f, 0.9431f, 1.0f};
constexpr float kCurve4[7] = {0.0f, 0.0833f, 0.27778f, 0.44444f, 0.66667f, 0.916667f, 1.0f};
constexpr float kCurve15[7] = {-1.0f, -0.666f, -0.333f, 0.0f, 0.333f, 0.666f, 1.0f};

// Null stands for the straight line of curve 0. A number without a table of its own falls back to
// kCurveA.
const float* CurveTable(int curve)
{
    switch (curve)
    {
    case 0: return nullptr;
    case 2: return kCurve2;
    case 3: return kCurve3;
    case 4: return kCurve4;
    case 15: return kCurve15;
    default: return kCurveA;
    }
}

} // namespace

float ConnectionDepthScale(int16_t amount2)
{
    // The scale index is the second amount shifted with its sign; indices past the table
    // are kept at its ends.
    int index = amount2 >> 4;
    if (index < 0)
        index = 0;
    if (index > 12)
        index = 12;
    return kDepthScale[index];
}

float ReadPointCurve(const float* points, int count, float x)
{
    // Testing this end first keeps points[i + 1] inside the table below, since i can then be at
    // most count - 2.
    if (x >= 1.0f)
        return points[count - 1];
    if (x < 0.0f)
        return points[0];
    const float y = x * static_cast<float>(count - 1);
    const int i = static_cast<int>(y);
    const float f = y - static_cast<float>(i);
    return (1.0f - f) * points[i] + f * points[i + 1];
}

// An amount of 8192 with a second amount of 35 gives x = 0.5, curve 3 and scale index 2: 0.4996 *
// 9.0 = 4.4964. A negative amount keeps its sign on curve 0, while the tables clamp it to their
// first point.
float ShapeConnectionAmount(const Connection& connection)
{
    const float x = static_cast<float>(connection.amount) / 16384.0f;
    const float* table = CurveTable(connection.amount2 & 15);
    const float shaped = table == nullptr ? x : ReadPointCurve(table, 7, x);
    return ConnectionDepthScale(connection.amount2) * shaped;
}

int ReadModulationInputs(const Connection* first, OutputPort* const* sources, const int* counts, int n, float* out)
{
    for (int p = 0; p < n; ++p)
        out[p] = 0.0f;
    if (counts == nullptr)
        return 0;
    int position = 0;
    for (int p = 0; p < n; ++p)
    {
        const int c = counts[p];
        if (c < 1)
            continue;
        // Signal sources add nothing to the sum, but one of them on the input turns off the flush
        // of tiny values to zero.
        bool anyAudio = false;
        for (int k = 0; k < c; ++k)
            if (sources[position + k] != nullptr && sources[position + k]->IsSignal())
                anyAudio = true;
        float sum = 0.0f;
        for (int k = 0; k < c; ++k)
        {
            const OutputPort* source = sources[position + k];
            if (source == nullptr || source->IsSignal())
                continue;
            float value = source->Value();
            if (!anyAudio && std::fabs(value) < 1e-30f)
                value = 0.0f;
            sum += ShapeConnectionAmount(first[position + k]) * value;
        }
        out[p] = sum;
        position += c;
    }
    return position;
}

int ReadGateEvent(const Connection* first, OutputPort* const* sources, const int* counts)
{
    (void)first;
    if (counts == nullptr || counts[0] < 1)
        return 0;
    bool on = false, off = false, held = false, idle = false;
    int last = 0;
    for (int k = 0; k < counts[0]; ++k)
    {
        const int state = sources[k] != nullptr ? sources[k]->Gate() : 0;
        last = state;
        on |= state == 1;
        off |= state == 3;
        held |= state == 2;
        idle |= state == 0;
    }
    // An off edge wins over an on edge in the same block, and both win over held.
    if (on)
        return off ? 3 : 1;
    if (off)
        return 3;
    if (held)
        return 2;
    return idle ? 0 : last;
}

void ReadScaledAudio(const Connection* first, OutputPort* const* sources, int count, float scale, float* out)
{
    // The first connection alone is heard, by its plain amount without curve or depth scale.
    const float* buffer = count > 0 && sources[0] != nullptr && sources[0]->IsSignal() ? sources[0]->Buffer() : nullptr;
    if (buffer == nullptr)
    {
        std::fill(out, out + kBlockFrames, 0.0f);
        return;
    }
    // Four at a time: the compiler cannot rule out that `out` overlaps the buffer.
    const __m128 gain = _mm_set1_ps(static_cast<float>(first[0].amount) / 16384.0f * scale);
    // Unaligned loads and stores, so neither pointer has to sit on a 16-byte boundary.
    for (int i = 0; i < kBlockFrames; i += 4)
        _mm_storeu_ps(out + i, _mm_mul_ps(_mm_loadu_ps(buffer + i), gain));
}

int FirstConnectionOf(const int* counts, int input)
{
    int position = 0;
    for (int p = 0; p < input; ++p)
        position += counts[p];
    return position;
}

} // namespace corrinv
