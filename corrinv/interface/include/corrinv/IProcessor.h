#pragma once

#include "corrinv/ProcessorRecords.h"

#include <cstdint>

namespace Quindel::Processor
{
// One processor of the library. The order of the virtual operations is the
// binary interface shared with separately compiled callers: never reorder.
class IProcessor
{
public:
    virtual ProcessorInfo* GetInfo() = 0;
    virtual bool Process(ProcessData& data) = 0;
    virtual bool Setup(const ProcessSetup& setup) = 0;
    virtual bool Initialize(IProcessorHost* host) = 0;
    virtual bool Terminate() = 0;
    virtual bool SetState(const void* data, uint32_t size) { return true; }
    virtual bool GetState(void* data, uint32_t* size) { return true; }
    virtual bool GetParameter(uint32_t index, float* value) = 0;
    virtual bool SetParameter(uint32_t index, float value) = 0;
    virtual bool GetDataParameter(uint32_t id, void* data, uint32_t* size) { return false; }
    virtual bool SetDataParameter(uint32_t id, const void* data, uint32_t* size) { return false; }
    virtual bool GetParameterName(uint32_t index, ParameterInfo* info) = 0;
    virtual bool GetParameterInfo(uint32_t index, uint32_t* id, ParameterInfo* info)
    {
        if (!GetParameterName(index, info))
            return false;
        *id = index;
        return true;
    }
    virtual ~IProcessor() = default;
};
} // namespace Quindel::Processor
