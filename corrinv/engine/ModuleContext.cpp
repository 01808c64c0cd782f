/*
 * Defines the two constant spread tables and derives the rate-dependent values of a context. The
 * constructor only points the context at the tables, so all contexts share them and nobody has to
 * free them. SetSampleRate refreshes the derived values together, which keeps them in step with
 * each other.
 */
#include "engine/ModuleContext.h"

namespace corrinv
{

const float kInstanceSpread[41] = {
    0.0028f,  0.2095f,  -0.0711f, -0.1954f, -0.3103f, -0.3066f, 0.1822f,  -0.1972f, 0.0417f, -0.3491f, 0.1979f,
    -0.1216f, 0.3600f,  0.3537f,  0.0936f,  -0.0034f, 0.3998f,  0.3216f,  0.1449f,  0.3180f, 0.1602f,  -0.1580f,
    -0.2103f, -0.1588f, 0.0341f,  0.2271f,  -0.1907f, 0.3385f,  0.0681f,  -0.1296f, 0.2027f, 0.0466f,  -0.0551f,
    0.1946f,  0.1213f,  0.2948f,  0.4568f,  0.0226f,  0.3801f,  -0.3270f, 0.4797f};

const float kVoiceSpread[kVoiceCount] = {-0.0467f, 0.1814f,  -0.1471f, 0.5458f,  -0.0341f, 0.0285f,  0.2667f,  0.0148f,
                                         -0.0239f, -0.2081f, 0.0736f,  -0.3340f, 0.1786f,  0.4059f,  -0.1729f, 0.2145f,
                                         0.3135f,  -0.3984f, -0.3602f, 0.1428f,  -0.1000f, 0.1725f,  0.2039f,  0.1780f,
                                         0.3226f,  0.1672f,  0.2977f,  -0.3006f, -0.0049f, -0.0392f, -0.4010f, 0.0643f};

ModuleContext::ModuleContext() : instanceSpread(kInstanceSpread), voiceSpread(kVoiceSpread) {}

// The rate must not be zero, since it is divided by. The sums run in double and are narrowed last.
void ModuleContext::SetSampleRate(double rate)
{
    sampleRate = static_cast<float>(rate);
    invSampleRate = static_cast<float>(1.0 / rate);
    doubleSampleRate = static_cast<float>(2.0 * rate);
    invDoubleSampleRate = static_cast<float>(1.0 / (2.0 * rate));
    msPerSample = static_cast<float>(1000.0 / rate);
    samplesPerMs = static_cast<float>(rate * 0.001);
    blockSize = 32.0f;
    invBlockSize = 0.03125f;
    // 0.03125 is 1/32, so at 48000 there are 1500 blocks a second and the period is about 0.00067
    // seconds.
    blockPeriod = static_cast<float>(1.0 / (rate * 0.03125));
}

} // namespace corrinv
