/*
 * Holds the arithmetic that effect modules share: level and tempo conversions, curve lookup,
 * waveform tables, a tanh approximation and the reading of inputs. The functions keep no state
 * between calls apart from the waveform tables, which are built once and then only read.
 */
#include "engine/modules/effects/EffectBlocks.h"

#include <cmath>

#include "engine/Connection.h"
#include "engine/OutputPort.h"

#include "engine/modules/ModulationInputs.h"
#include "engine/modules/PitchToRatio.h"

namespace corrinv
{

float EffectOutputLevelDb(float x)
{
    // The segments meet at -80 dB for x = 0.05 and at -12 dB for x = 0.5. The ends are -100 dB at
    // 0 and +12 dB at 1, with 0 dB at 0.75.
    if (x < 0.05f)
        return 400.0f * x - 100.0f;
    if (x < 0.5f)
        return 151.11111f * x - 87.55556f;
    return 48.0f * x - 36.0f;
}

float EffectOutputLevel(float x)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(EffectOutputLevelDb(x)) * 0.05));
}

float SyncDivisionCode(float x)
{
    int band = static_cast<int>(std::floor(x * 16.0f));
    if (band < 0)
        band = 0;
    if (band > 15)
        band = 15;
    // Bands 0..6 count -8..-2; band 7 is 1, and each later band one more.
    return band < 7 ? static_cast<float>(band - 8) : static_cast<float>(band - 6);
}

float SyncRateHz(float code, float tempo)
{
    // A positive code multiplies the tempo and a negative one divides it: at tempo 120, code 2
    // gives 4 Hz and code -4 gives 0.5 Hz. Zero takes this branch, which avoids a division by
    // zero.
    if (code >= 0.0f)
        return code * tempo * 0.016666668f;
    return -1.0f / (code * 60.0f) * tempo;
}

namespace
{

struct LfoTables
{
    float shapes[4][257];

    LfoTables()
    {
        for (int i = 0; i < 256; ++i)
        {
            shapes[0][i] = -1.0f + 2.0f * static_cast<float>(i) / 255.0f;
            shapes[1][i] = i < 128 ? 1.0f : -1.0f;
            shapes[2][i] = static_cast<float>(std::sin(2.0 * M_PI * i / 256.0));
            float t;
            if (i <= 64)
                t = static_cast<float>(i) / 64.0f;
            else if (i <= 192)
                t = 1.0f - static_cast<float>(i - 64) / 64.0f;
            else
                t = -1.0f + static_cast<float>(i - 192) / 64.0f;
            shapes[3][i] = t;
        }
        // Entry 256 repeats entry 0 of each shape, so interpolation from entry 255 can read one
        // further and meet the start of the cycle.
        shapes[0][256] = -1.0f;
        shapes[1][256] = 1.0f;
        shapes[2][256] = 0.0f;
        shapes[3][256] = 0.0f;
    }
};

} // namespace

const float* PhaserLfoTable(int shape)
{
    static const LfoTables tables;
    if (shape < 0 || shape > 3)
        return nullptr;
    return tables.shapes[shape];
}

double PhaserTanh(double v)
{
    const double a = 2.0 * std::fabs(v);
    const double a2 = a * a;
    const double a3 = a2 * a;
    // One term longer than DistortionTanh and in double precision, so the two give slightly
    // different results: 0.7606 here for v = 1.
    const double e = 1.0 + a + a2 / 2.0 + a3 / 6.0 + a2 * a2 / 24.0 + a3 * a2 / 120.0 + a3 * a3 / 720.0;
    const double t = 1.0 - 2.0 / (e + 1.0);
    return v < 0.0 ? -t : t;
}

float ReadEffectCurve(const float* points, int count, float x)
{
    // Handling the top end first keeps points[i + 1] inside the table. With 11 points, x = 0.25
    // falls at position 2.5, halfway between points 2 and 3.
    if (x >= 1.0f)
        return points[count - 1];
    if (x < 0.0f)
        return points[0];
    const float position = x * static_cast<float>(count - 1);
    const int i = static_cast<int>(position);
    const float t = position - static_cast<float>(i);
    return (1.0f - t) * points[i] + t * points[i + 1];
}

EffectAudioInput ReadEffectAudioInput(const Connection* inputs, OutputPort* const* sources, int connection)
{
    EffectAudioInput input;
    if (inputs == nullptr || sources == nullptr)
        return input;
    const OutputPort* source = sources[connection];
    if (source == nullptr || !source->IsSignal())
        return input;
    input.buffer = source->Buffer();
    // An amount of 16384 is unity gain, and 8192 is half.
    input.gain = static_cast<float>(inputs[connection].amount) / 16384.0f;
    return input;
}

void ReadEffectModulation(const Connection* inputs, OutputPort* const* sources, const int* counts, int connection,
                          int n, float* out)
{
    if (inputs != nullptr && sources != nullptr)
    {
        // Only the connection lists are advanced here; counts must already point at the first
        // modulation input.
        ReadModulationInputs(inputs + connection, sources + connection, counts, n, out);
        return;
    }
    for (int k = 0; k < n; ++k)
        out[k] = 0.0f;
}

float EffectPitchToRatio(float semitones)
{
    return PitchToRatio(semitones);
}

} // namespace corrinv
