#pragma once

#include <memory>
#include <vector>

#include "engine/Connection.h"
#include "engine/ModuleContext.h"
#include "engine/ModuleHeader.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"

namespace corrinv::test
{

// One module object driven by hand: its parameters, a context with a buffer pool, and the
// inputs of each block as connections with source ports.
template <class State>
struct ModuleRig
{
    explicit ModuleRig(const ModuleOperations& operations, float sampleRate = 44100.0f) : ops(operations)
    {
        context.SetSampleRate(sampleRate);
        context.bufferPool = &pool;
    }

    // block[p] is parameter p; load receives it behind the two words of a module block.
    void Load(const std::vector<int16_t>& block)
    {
        std::vector<int16_t> words{0, 1};
        words.insert(words.end(), block.begin(), block.end());
        ops.load(words.data(), static_cast<int>(block.size()), &params, &context);
    }
    void Init(int voice = 0)
    {
        ops.init(module.get(), &params, &context);
        module->header = WithModuleHeaderVoice(module->header, voice);
    }
    void Connect(int input, OutputPort* source, int16_t amount = 16384, int16_t amount2 = 0)
    {
        Connection connection;
        connection.key = Connection::MakeKey(0, 0, 0, 0, 0, 0, input, 0);
        connection.amount = amount;
        connection.amount2 = amount2;
        size_t at = 0;
        while (at < connections.size() && connections[at].DestinationInput() <= input)
            ++at;
        connections.insert(connections.begin() + static_cast<long>(at), connection);
        sources.insert(sources.begin() + static_cast<long>(at), source);
        ++counts[input];
    }
    void Process() { ops.process(module.get(), connections.data(), sources.data(), counts); }

    ModuleOperations ops;
    ModuleContext context;
    SignalBufferPool pool;
    ParameterState params;
    std::unique_ptr<State> module = std::make_unique<State>();
    std::vector<Connection> connections;
    std::vector<OutputPort*> sources;
    int counts[16] = {};
};

// A source port: a control value, or a signal output owning a buffer.
struct SourcePort
{
    explicit SourcePort(SignalBufferPool* pool = nullptr)
    {
        if (pool == nullptr)
        {
            port.InitControl();
        }
        else
        {
            port.Init(pool);
            port.Acquire();
        }
    }
    OutputPort port;
};

} // namespace corrinv::test
