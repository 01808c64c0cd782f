#pragma once

#include <cstdint>

namespace corrinv
{

// Receives the kernel's notifications on the thread that dispatches them.
class SoftwareKernelListener
{
public:
    virtual ~SoftwareKernelListener() = default;
    virtual void OnKernelNotification(int part, int instance, int kind, const void* data, int size) = 0;
    virtual void OnParameterDisplay(int part, int instance, int paramIndex, int unit, float display, int32_t extra) = 0;
};

} // namespace corrinv
