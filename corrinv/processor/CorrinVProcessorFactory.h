#pragma once

#include "corrinv/IProcessorFactory.h"

namespace Quindel::Processor
{
// Hands out the instrument's processors; each one is independent of the
// factory, which may be deleted at once.
class CorrinVProcessorFactory : public IProcessorFactory
{
public:
    static constexpr uint32_t kInterfaceVersion = 2;

    CorrinVProcessorFactory();

    uint32_t GetInterfaceVersion() override;
    // Null when the processor cannot be allocated.
    IProcessor* CreateProcessor() override;
};
} // namespace Quindel::Processor
