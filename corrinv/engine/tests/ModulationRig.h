#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Connection.h"
#include "engine/KernelBase.h"
#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/OutputPort.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"

namespace corrinv::test
{

// Records every module notification a module posts.
class RecordingMessenger : public KernelMessenger
{
public:
    struct Record
    {
        uint8_t part, scope, type, index, kind;
        std::vector<uint8_t> payload;
    };

    uint8_t* NewNotification(uint8_t part, uint8_t scope, uint8_t type, uint8_t index, uint8_t kind,
                             uint16_t size) override
    {
        records.push_back(Record{part, scope, type, index, kind, std::vector<uint8_t>(size)});
        return records.back().payload.data();
    }

    int32_t Word(int record, int slot) const
    {
        int32_t value = 0;
        std::memcpy(&value, records[record].payload.data() + 4 * slot, 4);
        return value;
    }

    std::vector<Record> records;
};

// One program-level module of a type with its parameter state, context and inputs: gate
// and control sources as control outputs, one connection (amount 1.0) per source.
class ModuleRig
{
public:
    ModuleRig(int type, int instance, void* object) : mType(type), mObject(object)
    {
        context.bufferPool = &pool;
        context.messenger = &messenger;
        WriteInstanceHeader(state, instance, 1);
        for (OutputPort& port : sourcePorts)
            port.InitControl();
        for (int i = 0; i < kMaxSources; ++i)
        {
            connections[i].amount = 16384;
            sources[i] = &sourcePorts[i];
        }
    }

    void Load(std::vector<int16_t> words)
    {
        LoadModuleParameters(mType, words.data(), static_cast<int>(words.size()) - 2, &state, &context);
    }
    void Init() { InitModule(mObject, mType, &state, 0, &context); }
    void Set(int index, int16_t value, float* display = nullptr, int* unit = nullptr)
    {
        SetModuleParameterByType(mType, value, index, display, unit, &state, &context);
    }
    void Process() { ProcessModule(mObject, connections, sources, counts); }
    // Every output gets one consumer, so that the module computes it.
    void ConsumeOutputs(int count)
    {
        for (int k = 0; k < count; ++k)
            GetModuleOutput(mObject, k)->Acquire();
    }
    float Output(int k) { return GetModuleOutput(mObject, k)->Value(); }
    int Gate(int k) { return GetModuleOutput(mObject, k)->Gate(); }

    static constexpr int kMaxSources = 8;
    SignalBufferPool pool;
    ModuleContext context;
    RecordingMessenger messenger;
    ParameterState state;
    OutputPort sourcePorts[kMaxSources];
    OutputPort* sources[kMaxSources] = {};
    Connection connections[kMaxSources];
    int counts[8] = {};

private:
    int mType;
    void* mObject;
};

// A module block as the load operation receives it: two header words, then `length`
// parameters, all 0 but the variant (8) and the words given.
inline std::vector<int16_t> Block(int length, std::initializer_list<std::pair<int, int>> words)
{
    std::vector<int16_t> block(static_cast<std::size_t>(length) + 2, 0);
    block[0] = static_cast<int16_t>(((length + 4) & 0xFF) << 8);
    block[1] = 1;
    block[5] = 8;
    for (const auto& [index, value] : words)
        block[static_cast<std::size_t>(index) + 2] = static_cast<int16_t>(value);
    return block;
}

// Parameter p of a block made by Block.
inline int16_t& Parameter(std::vector<int16_t>& block, int p)
{
    return block[static_cast<std::size_t>(p) + 2];
}

} // namespace corrinv::test
