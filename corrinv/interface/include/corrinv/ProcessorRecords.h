#pragma once

#include <cstdint>

// Records exchanged with the processor library. Their field order is part of
// the binary interface: never reorder or resize them.
namespace Quindel::Processor
{
class IProcessorHost;

struct ProcessorInfo
{
    uint32_t parameterCount = 0;
    uint32_t outputCount = 0;
    uint32_t inputCount = 0;
    IProcessorHost* host = nullptr;
};

struct ProcessSetup
{
    float sampleRate = 44100.0f;
};

struct ProcessorEvent
{
    uint32_t midi = 0; // status in bits 0-7, data 1 in bits 8-15, data 2 in bits 16-23
    int32_t sampleOffset = 0;
    uint32_t kind = 0;
};

struct ParameterChange
{
    uint32_t index = 0;
    int32_t sampleOffset = 0;
    float value = 0.0f;
};

struct DataParameter
{
    uint32_t id = 0;
    uint32_t size = 0;
    const void* data = nullptr;
};

struct ProcessData
{
    uint32_t reserved0 = 0;
    float sampleRate = 44100.0f;
    float tempo = 120.0f;
    uint32_t reserved1 = 0;
    float** outputs = nullptr;
    float** inputs = nullptr;
    uint32_t inputCount = 0;
    uint32_t outputCount = 0;
    uint32_t frames = 0;
    uint32_t midiCount = 0;
    ProcessorEvent* midi = nullptr;
    uint32_t parameterChangeCount = 0;
    ParameterChange* parameterChanges = nullptr;
    uint32_t dataParameterCount = 0;
    DataParameter* dataParameters = nullptr;
    uint32_t outParameterChangeCount = 0;
    ParameterChange* outParameterChanges = nullptr;
    uint32_t outDataParameterCount = 0;
    DataParameter* outDataParameters = nullptr;
    uint32_t outEventCount = 0;
    ProcessorEvent* outEvents = nullptr;
};

// Filled by GetParameterName/GetParameterInfo; callers initialise every
// field, the processor writes only the name and, for stepped parameters,
// stepCount.
struct ParameterInfo
{
    static constexpr int kNameSize = 256;

    char name[kNameSize] = {};
    uint32_t reserved0 = 0;
    float reserved1 = 1.0f;
    uint32_t stepCount = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 1;
    uint32_t reserved4 = 0;
};
static_assert(sizeof(ParameterInfo) == 280, "ParameterInfo is 280 bytes");
static_assert(sizeof(ProcessorEvent) == 12 && sizeof(ParameterChange) == 12, "event records are 12 bytes");

struct ProcessorEventEntry
{
    int32_t type = 0; // 1 marks a MIDI message
    int32_t kind = 0;
    int32_t sampleOffset = 0;
    uint32_t flags = 0;
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    uint8_t midiData[4] = {}; // status, data 1, data 2, spare
    uint8_t spare0 = 0;
    uint8_t noteOffVelocity = 0;
    uint8_t spare1[2] = {};
};
static_assert(sizeof(ProcessorEventEntry) == 32, "ProcessorEventEntry is 32 bytes");

struct ProcessorEventList
{
    int32_t count = 0;
    int32_t reserved = 0;
    ProcessorEventEntry* entries[1] = {}; // count pointers, allocated by the maker of the list
};
} // namespace Quindel::Processor
