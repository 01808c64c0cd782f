#pragma once

#include "corrinv/IProcessor.h"

#include <cstdint>
#include <cstdio>

namespace Quindel::Processor
{
// Hands out processors; its three texts are public data that callers may
// read. The order of the virtual operations is the binary interface.
class IProcessorFactory
{
public:
    static constexpr int kTextSize = 256;

    virtual uint32_t GetInterfaceVersion() = 0;
    virtual IProcessor* CreateProcessor() = 0;
    virtual ~IProcessorFactory() = default;

    char version[kTextSize] = {};
    char vendor[kTextSize] = {};
    char product[kTextSize] = {};

protected:
    IProcessorFactory(const char* versionText, const char* vendorText, const char* productText)
    {
        std::snprintf(version, sizeof(version), "%s", versionText);
        std::snprintf(vendor, sizeof(vendor), "%s", vendorText);
        std::snprintf(product, sizeof(product), "%s", productText);
    }
};

// The library's only export, resolved by name at run time.
using GetProcessorFactoryFunction = IProcessorFactory*();
constexpr const char* kGetProcessorFactoryName = "GetProcessorFactory";
} // namespace Quindel::Processor

#define CORRINV_EXPORT extern "C" __attribute__((visibility("default")))

// Each call makes a new factory that the caller deletes; null when it cannot
// be allocated.
CORRINV_EXPORT Quindel::Processor::IProcessorFactory* GetProcessorFactory();
