/*
 * Declares the values shared by the modules of a kernel, with the sample rate and its derived
 * forms held ready so that modules need not divide. The defaults already agree with each other for
 * 44100, and SetSampleRate replaces them as a set.
 */
#pragma once

#include <cstdint>

namespace corrinv
{

class KernelMessenger;
class SignalBufferPool;

constexpr int kVoiceCount = 32;

// Engine-wide values every module reads; one per kernel.
struct ModuleContext
{
    ModuleContext();

    SignalBufferPool* bufferPool = nullptr;
    uint32_t spare = 0;
    int64_t performanceCounter = 0;
    int64_t performanceFrequency = 0;
    // Reads the performance counter now; null reads the steady clock (tests inject one).
    int64_t (*readPerformanceCounter)() = nullptr;
    KernelMessenger* messenger = nullptr;
    uint8_t flag = 0;
    float polyPressure[kVoiceCount] = {};
    // Change this through SetSampleRate; writing it alone leaves the reciprocals and the block
    // period at the old rate.
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float doubleSampleRate = 88200.0f;
    float invDoubleSampleRate = 1.0f / 88200.0f;
    float samplesPerMs = 44.1f;
    float msPerSample = 1000.0f / 44100.0f;
    float tempo = 120.0f;
    float blockSize = 32.0f;
    float invBlockSize = 0.03125f;
    float spareFloat = 0.0f;
    float blockPeriod = 32.0f / 44100.0f;
    float masterDetune = 0.0f;
    // Null only until the constructor's initializer list points both at the constant tables.
    const float* instanceSpread = nullptr;
    const float* voiceSpread = nullptr;
    float spareFloat2 = 0.0f;
    float masterTune = 440.0f;
    int32_t one = 1;

    void SetSampleRate(double rate);
};

extern const float kInstanceSpread[41];
extern const float kVoiceSpread[kVoiceCount];

} // namespace corrinv
