#pragma once

#include "DeclarativeUI/Signals/ConnectionKey.h"
#include "DeclarativeUI/Signals/SignalSlotTable.h"
#include "DeclarativeUI/Signals/SignalType.h"

#include <boost/signals2/connection.hpp>

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The named slots of an object that can be the destination of connections.
// A slot's callable captures its owner, so the connections made into this
// table are cut when it is destroyed: no source is left calling freed code.
class Slots
{
public:
    Slots() = default;
    virtual ~Slots();
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    // The first registration of a name stays.
    template <typename Sig>
    void RegisterSlot(std::string name, int type, Slot<Sig> slot)
    {
        RegisterEntry(mSlots, SignalSlotEntry{std::move(name), type, std::move(slot)}, QUINDEL_HERE,
                      "slot is registered for the second time : ");
    }

    bool GetSlot(const std::string& name, SignalSlotEntry& out) const;
    // Logs nothing.
    bool HasSlot(const std::string& name) const;

private:
    friend class SignalConnector;
    friend class Signals;

    SignalSlotTable mSlots;
    // The connections into this table, as their sources hold them too.
    std::map<ConnectionKey, boost::signals2::connection> mIncoming;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
