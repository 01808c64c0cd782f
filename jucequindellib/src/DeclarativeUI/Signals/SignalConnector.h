#pragma once

#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Joins or parts one named signal of a source table and one named slot of a
// destination table of the same type code. Owns neither table; made on the
// stack for one operation.
class SignalConnector
{
public:
    SignalConnector(Signals* source, Slots* destination);
    virtual ~SignalConnector() = default;

    // Both names exist (the slot is looked up only once the signal is found)
    // and their type codes are equal; fills both entries.
    bool CheckConnection(const std::string& signalName, const std::string& slotName, SignalSlotEntry& signal,
                         SignalSlotEntry& slot) const;

    // A signal and a slot of the same two tables are joined at most once;
    // the slot is called after those connected before it.
    bool Connect(const std::string& signalName, const std::string& slotName);
    bool Disconnect(const std::string& signalName, const std::string& slotName);

    // The typed steps of Connect and Disconnect for one signature.
    template <typename Sig>
    bool Connect(const SignalSlotEntry& signal, const SignalSlotEntry& slot);
    template <typename Sig>
    bool Disconnect(const SignalSlotEntry& signal, const SignalSlotEntry& slot);

private:
    ConnectionKey MakeKey(const SignalSlotEntry& signal, const SignalSlotEntry& slot) const;
    void Store(const ConnectionKey& key, const boost::signals2::connection& connection);
    bool Remove(const ConnectionKey& key, const Ground::SourceLocation& where);

    Signals* mSource;
    Slots* mDestination;
};

template <typename Sig>
bool SignalConnector::Connect(const SignalSlotEntry& signal, const SignalSlotEntry& slot)
{
    // The pointer forms of any_cast answer null on a type mismatch instead of throwing.
    auto* const* target = boost::any_cast<Signal<Sig>*>(&signal.mHandle);
    if (target == nullptr || *target == nullptr)
    {
        CSingleton<CLog>::GetInstance()->LogError(kInternalLog, "any_cast<boost::signals2::signal<??? *> failed ");
        return false;
    }
    const auto* function = boost::any_cast<Slot<Sig>>(&slot.mHandle);
    if (function == nullptr || !*function)
    {
        CSingleton<CLog>::GetInstance()->LogError(kInternalLog, "any_cast<boost::signals2::slot<??? *> failed ");
        return false;
    }
    const ConnectionKey key = MakeKey(signal, slot);
    if (mSource->mConnections.count(key) != 0)
    {
        CSingleton<CLog>::GetInstance()->LogError(kInternalLog, "connection already exists");
        return false;
    }
    Store(key, (*target)->connect(*function));
    return true;
}

template <typename Sig>
bool SignalConnector::Disconnect(const SignalSlotEntry& signal, const SignalSlotEntry& slot)
{
    return Remove(MakeKey(signal, slot), QUINDEL_HERE);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
