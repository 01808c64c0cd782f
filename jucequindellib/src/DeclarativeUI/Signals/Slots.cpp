/*
 * Looks up slots by name and, on destruction, cuts each incoming connection on both sides.
 */
#include "DeclarativeUI/Signals/Slots.h"

#include "DeclarativeUI/Signals/Signals.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
Slots::~Slots()
{
    for (auto& connection : mIncoming)
    {
        connection.second.disconnect();
        // The source holds an entry under the same key, which would otherwise outlast this
        // destination.
        connection.first.mSource->mConnections.erase(connection.first);
    }
}

bool Slots::GetSlot(const std::string& name, SignalSlotEntry& out) const
{
    return FindEntry(mSlots, name, out, QUINDEL_HERE, "this slot is not registered: ");
}

bool Slots::HasSlot(const std::string& name) const
{
    return mSlots.count(name) != 0;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
