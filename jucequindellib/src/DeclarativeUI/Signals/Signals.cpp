/*
 * Implements the source side of the connection tables: lookups of registered signals by name, and
 * removal and listing of the connections made from them. SignalConnector fills mConnections and
 * its mirror in the destination, which must outlive the entries here because the destructor
 * reaches into it.
 */
#include "DeclarativeUI/Signals/Signals.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "DeclarativeUI/Signals/Slots.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
Signals::~Signals()
{
    // The handles are dropped without disconnecting: the signals themselves
    // are already gone with the owner's members.
    for (const auto& connection : mConnections)
        connection.first.mDestination->mIncoming.erase(connection.first);
    mConnections.clear();
    mSignals.clear();
}

bool Signals::GetSignal(const std::string& name, SignalSlotEntry& out) const
{
    return FindEntry(mSignals, name, out, QUINDEL_HERE, "this signal is not registered: ");
}

bool Signals::GetType(const std::string& name, int& type) const
{
    SignalSlotEntry entry;
    // A missing name leaves type unchanged.
    if (!FindEntry(mSignals, name, entry, QUINDEL_HERE, "this signal is not registered: "))
        return false;
    type = entry.mType;
    return true;
}

bool Signals::RemoveConnection(const ConnectionKey& key)
{
    // The connector below takes this table as source, so another table's key with the same names
    // and destination would otherwise remove this table's own connection.
    if (key.mSource == nullptr || key.mDestination == nullptr || key.mSource != this)
        return false;
    return SignalConnector(this, key.mDestination).Disconnect(key.mSignalName, key.mSlotName);
}

std::set<ConnectionKey> Signals::GetConnections() const
{
    // The result is a copy, so a caller can remove connections while walking it.
    std::set<ConnectionKey> keys;
    for (const auto& connection : mConnections)
        keys.insert(connection.first);
    return keys;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
