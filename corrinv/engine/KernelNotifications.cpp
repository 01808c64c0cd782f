// Delivery of the notification records to the listeners.
#include <cstdio>
#include <cstring>

#include "engine/SoftwareKernel.h"

namespace corrinv
{

void SoftwareKernel::PublishNotifications()
{
    mNotifications.Publish();
}

void SoftwareKernel::DispatchNotifications()
{
    mNotifications.Drain([this](const uint8_t* record, int size) { ParseNotification(record, size); });
}

void SoftwareKernel::ParseNotification(const uint8_t* record, int size)
{
    // Byte 0 picks the layout. A record of a known kind that is shorter than its fixed fields is
    // dropped without a call to the listeners.
    switch (record[0])
    {
    case 0x12:
    {
        if (size < 4)
            return;
        // Key first, then the status without its channel nibble; the velocity in record[3] is not
        // passed on. The arpeggiator record 12 93 3C 55 (hex) gives the payload 3C 90.
        const uint8_t payload[2] = {record[2], static_cast<uint8_t>(record[1] & 0xF0)};
        NotifyListeners(0, 40, 0, payload, 2);
        return;
    }
    case 0x13:
    {
        if (size < 16)
            return;
        float display;
        int32_t extra;
        // Copied as bytes because offsets 8 and 12 of a byte record need not be aligned for these
        // types.
        std::memcpy(&display, record + 12, 4);
        std::memcpy(&extra, record + 8, 4);
        NotifyParameterDisplay(record[1], FindModuleInstance(record[2], record[3], record[4]), record[5], record[6],
                               display, extra);
        return;
    }
    case 0x25:
    {
        if (size < 8)
            return;
        // Low byte first: 0x10 and 0x01 make 272. The clamp keeps the payload inside the record
        // when its stored length says more.
        int payloadSize = record[6] | (record[7] << 8);
        if (payloadSize > size - 8)
            payloadSize = size - 8;
        NotifyListeners(record[1], FindModuleInstance(record[2], record[3], record[4]), record[5], record + 8,
                        payloadSize);
        return;
    }
    default: std::printf("Unknown kernel message : %d\n", record[0]); return;
    }
}

void SoftwareKernel::NotifyListeners(int part, int instance, int kind, const void* data, int size)
{
    // A listener must not remove itself from inside the callback: that would erase the element
    // this loop stands on.
    for (SoftwareKernelListener* listener : mListeners)
        listener->OnKernelNotification(part, instance, kind, data, size);
}

void SoftwareKernel::NotifyParameterDisplay(int part, int instance, int paramIndex, int unit, float display,
                                            int32_t extra)
{
    for (SoftwareKernelListener* listener : mListeners)
        listener->OnParameterDisplay(part, instance, paramIndex, unit, display, extra);
}

void SoftwareKernel::AddListener(SoftwareKernelListener* listener)
{
    // Null is refused here because the notify loops call through the stored pointers without a
    // test.
    if (listener != nullptr)
        mListeners.insert(listener);
}

void SoftwareKernel::RemoveListener(SoftwareKernelListener* listener)
{
    mListeners.erase(listener);
}

} // namespace corrinv
