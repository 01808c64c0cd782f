#pragma once

namespace Quindel::Processor
{
// The caller's object handed to IProcessor::Initialize; the processor uses
// only Log, with level 2 for its warnings.
class IProcessorHost
{
public:
    virtual void Log(const char* text, int level) = 0;

protected:
    ~IProcessorHost() = default;
};
} // namespace Quindel::Processor
