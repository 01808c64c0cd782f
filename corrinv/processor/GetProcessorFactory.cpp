// The library's only export.
#include "processor/CorrinVProcessorFactory.h"

#include <new>

// Returns null when memory runs out; the caller owns the factory.
Quindel::Processor::IProcessorFactory* GetProcessorFactory()
{
    return new (std::nothrow) Quindel::Processor::CorrinVProcessorFactory();
}
