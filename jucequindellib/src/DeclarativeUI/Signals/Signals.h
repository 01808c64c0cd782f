#pragma once

#include "DeclarativeUI/Signals/ConnectionKey.h"
#include "DeclarativeUI/Signals/SignalSlotTable.h"
#include "DeclarativeUI/Signals/SignalType.h"

#include <boost/signals2/connection.hpp>

#include <map>
#include <set>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The named signals of an object that can be the source of connections. The
// signals are the owner's members; the table only points at them.
class Signals
{
public:
    Signals() = default;
    // Lets every connected destination forget the connections from here.
    virtual ~Signals();
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    // The first registration of a name stays.
    template <typename Sig>
    void RegisterSignal(std::string name, int type, Signal<Sig>* signal)
    {
        if (signal != nullptr)
            signal->SetRegistration(name, this);
        RegisterEntry(mSignals, SignalSlotEntry{std::move(name), type, signal}, QUINDEL_HERE,
                      "signal is registered for the second time : ");
    }

    bool GetSignal(const std::string& name, SignalSlotEntry& out) const;
    bool GetType(const std::string& name, int& type) const;

    // Names the owner in the line of an emission dropped for coming back to
    // itself; blank unless the owner has a name to give.
    virtual std::string GetSignalsOwnerName() const { return {}; }

    // Disconnects a connection made from this table; false for a key of
    // another source or with a null table.
    bool RemoveConnection(const ConnectionKey& key);

    // The keys of the connections made from this table, in key order.
    std::set<ConnectionKey> GetConnections() const;

private:
    friend class SignalConnector;
    friend class Slots;

    SignalSlotTable mSignals;
    std::map<ConnectionKey, boost::signals2::connection> mConnections;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
