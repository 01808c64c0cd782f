/*
 * Builds one cycle of each of four waves in 257-point tables, and turns knob, tempo and rate into
 * the step by which a 32-bit phase moves through them. The tables are filled on the first request
 * and then shared.
 */
#include "engine/modules/LfoWaveTables.h"

#include <cmath>

namespace corrinv
{

namespace
{

struct WaveTables
{
    float ramp[kLfoWavePoints];
    float square[kLfoWavePoints];
    float sine[kLfoWavePoints];
    float triangle[kLfoWavePoints];

    WaveTables()
    {
        for (int k = 0; k < kLfoWavePoints; ++k)
        {
            // The closing point is -1 again, so the jump back from 1 is interpolated between
            // points 255 and 256.
            ramp[k] = k < 256 ? -1.0f + 2.0f * static_cast<float>(k) / 255.0f : -1.0f;
            square[k] = (k < 128 || k == 256) ? 1.0f : -1.0f;
            sine[k] = static_cast<float>(std::sin(2.0 * M_PI * k / 256.0));
            const int quarter = k % 256;
            float t = 0.0f;
            if (quarter <= 64)
                t = quarter / 64.0f;
            else if (quarter <= 192)
                t = (128 - quarter) / 64.0f;
            else
                t = (quarter - 256) / 64.0f;
            triangle[k] = t;
        }
    }
};

const WaveTables& Tables()
{
    static const WaveTables tables;
    return tables;
}

constexpr int kDivisors[16] = {-8, -7, -6, -5, -4, -3, -2, 1, 2, 3, 4, 5, 6, 7, 8, 9};

} // namespace

const float* LfoWaveTable(LfoWave wave)
{
    const WaveTables& tables = Tables();
    switch (wave)
    {
    case kLfoWaveSquare: return tables.square;
    case kLfoWaveSine: return tables.sine;
    case kLfoWaveTriangle: return tables.triangle;
    default: return tables.ramp;
    }
}

float ReadLfoWave(const float* table, uint32_t phase)
{
    const uint32_t i = phase >> 24;
    const float f = static_cast<float>(phase & 0xFFFFFFu) * (1.0f / 16777216.0f);
    return (1.0f - f) * table[i] + f * table[i + 1];
}

int LfoSyncDivisor(float x)
{
    if (x < 0.0625f)
        return kDivisors[0];
    // A knob at 0.4375 gives step 7, divisor 1; a knob at 1 gives step 16, which is held to the
    // last entry.
    const int step = static_cast<int>(x / 0.0625f);
    return kDivisors[step > 15 ? 15 : step];
}

float LfoSyncRate(int divisor, float tempo)
{
    // At tempo 120, divisor -4 gives 0.5 Hz and divisor 2 gives 4 Hz.
    if (divisor < 0)
        return tempo / (static_cast<float>(-divisor) * 60.0f);
    return static_cast<float>(divisor) * tempo / 60.0f;
}

uint32_t LfoBlockIncrement(float rateHz, float sampleRate)
{
    const double increment = static_cast<double>(rateHz) * (32.0 / sampleRate) * 4294967296.0;
    // Written as a negated test so that NaN also gives 0.
    if (!(increment > 0.0))
        return 0;
    // The remainder keeps the value within the range of the casts. A rate of 1 Hz at 44100 Hz
    // gives 3116529.
    return static_cast<uint32_t>(static_cast<uint64_t>(std::fmod(increment, 4294967296.0)));
}

} // namespace corrinv
