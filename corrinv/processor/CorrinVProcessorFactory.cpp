/*
 * Creates processors for the library's caller and turns running out of memory into a null result.
 */
#include "processor/CorrinVProcessorFactory.h"

#include "processor/CorrinVProcessor.h"

#include <new>

namespace Quindel::Processor
{
CorrinVProcessorFactory::CorrinVProcessorFactory() : IProcessorFactory("?.?.?", "Quindel", "CorrinV") {}

uint32_t CorrinVProcessorFactory::GetInterfaceVersion()
{
    return kInterfaceVersion;
}

IProcessor* CorrinVProcessorFactory::CreateProcessor()
{
    // Also covers allocations inside the constructor; other exceptions pass through.
    try
    {
        return new CorrinVProcessor();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace Quindel::Processor
