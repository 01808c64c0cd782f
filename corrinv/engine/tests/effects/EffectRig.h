#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Connection.h"
#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/OutputPort.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"

namespace corrinv
{

// Drives one effect module through the per-type operations: audio sources on the first
// inputs, both outputs with a buffer and a consumer, and whole signals rendered block by block.
class EffectRig
{
public:
    using Signal = std::function<float(int frame)>;

    EffectRig(int type, std::size_t bytes, float sampleRate = 44100.0f)
        : mType(type), mStorage(new unsigned char[bytes]())
    {
        context.bufferPool = &pool;
        context.SetSampleRate(sampleRate);
        for (int k = 0; k < kSources; ++k)
        {
            mSourcePorts[k].Init(&pool);
            mSourcePorts[k].Acquire();
            mSources[k] = &mSourcePorts[k];
            connections[k].amount = 16384;
        }
    }

    void* Module() { return mStorage.get(); }
    template <class T>
    T& As()
    {
        return *static_cast<T*>(Module());
    }

    // A module block of count words, zero but for the given parameters, loaded then init.
    void LoadAndInit(const std::vector<std::pair<int, int16_t>>& words, int count)
    {
        // Parameter p travels behind the block's two header words.
        std::vector<int16_t> block(static_cast<std::size_t>(count) + 2, 0);
        for (const auto& [index, value] : words)
            block[static_cast<std::size_t>(index) + 2] = value;
        LoadModuleParameters(mType, block.data(), count, &state, &context);
        Init();
    }

    void Init()
    {
        InitModule(Module(), mType, &state, 0, &context);
        for (int output = 0; output < 2; ++output)
        {
            if (OutputPort* port = GetModuleOutput(Module(), output))
            {
                port->Acquire();
                port->AddRef();
            }
        }
    }

    // Sets one parameter; answers the display value (unit in lastUnit).
    float Set(int index, int16_t value)
    {
        float display = -12345.0f;
        lastUnit = -1;
        SetModuleParameterByType(mType, value, index, &display, &lastUnit, &state, &context);
        return display;
    }

    // Renders frames of output `output` with the given input signals (an empty one is not
    // connected); counts[] carries one connection per connected audio input.
    std::vector<float> Render(int frames, const std::vector<Signal>& in, int output,
                              std::vector<float>* other = nullptr)
    {
        std::vector<float> result;
        int counts[16] = {};
        for (std::size_t k = 0; k < in.size(); ++k)
            counts[k] = in[k] ? 1 : 0;
        for (int start = 0; start < frames; start += kBlockSize)
        {
            int connection = 0;
            for (std::size_t k = 0; k < in.size(); ++k)
            {
                if (!in[k])
                    continue;
                float* buffer = mSourcePorts[connection].Buffer();
                for (int n = 0; n < kBlockSize; ++n)
                    buffer[n] = in[k](start + n);
                ++connection;
            }
            ProcessBlock(counts);
            for (int n = 0; n < kBlockSize && start + n < frames; ++n)
            {
                result.push_back(Output(output)[n]);
                if (other != nullptr)
                    other->push_back(Output(1 - output)[n]);
            }
        }
        return result;
    }

    // One block from the sources as they stand; counts has one entry per input.
    void ProcessBlock(const int* counts) { ProcessModule(Module(), connections, mSources, counts); }
    float* Source(int k) { return mSourcePorts[k].Buffer(); }

    float* Output(int output) { return GetModuleOutput(Module(), output)->Buffer(); }

    static Signal Impulse(float level = 1.0f)
    {
        return [level](int frame) { return frame == 0 ? level : 0.0f; };
    }
    static Signal Constant(float level)
    {
        return [level](int) { return level; };
    }

    SignalBufferPool pool;
    ModuleContext context;
    ParameterState state;
    Connection connections[4];
    int lastUnit = -1;

private:
    static constexpr int kSources = 4;
    int mType;
    std::unique_ptr<unsigned char[]> mStorage;
    OutputPort mSourcePorts[kSources];
    OutputPort* mSources[kSources] = {};
};

} // namespace corrinv
