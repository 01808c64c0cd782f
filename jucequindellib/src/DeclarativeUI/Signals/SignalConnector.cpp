/*
 * Makes and breaks connections by name, turning the run-time type code of a signal into the
 * compile-time signature that the typed templates need. Connect and Disconnect by name both look
 * up and compare the two entries first, then dispatch on the code to the typed overload, which
 * ends in Store or Remove. Each connection is recorded under one key in both the source's
 * mConnections and the destination's mIncoming, and the two records have to be added and erased
 * together.
 */
#include "DeclarativeUI/Signals/SignalConnector.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Calls step with the SignalSignature of the type code; false for a code
// outside the nine known ones.
template <typename Step>
bool DispatchOnType(int type, const Ground::SourceLocation& where, Step&& step)
{
    switch (type)
    {
    case kSignalVoid: return step(SignalSignature<kSignalVoid>{});
    case kSignalInt: return step(SignalSignature<kSignalInt>{});
    case kSignalIntInt: return step(SignalSignature<kSignalIntInt>{});
    case kSignalIntFloat: return step(SignalSignature<kSignalIntFloat>{});
    case kSignalString: return step(SignalSignature<kSignalString>{});
    case kSignalStringString: return step(SignalSignature<kSignalStringString>{});
    case kSignalStringInt: return step(SignalSignature<kSignalStringInt>{});
    case kSignalDouble: return step(SignalSignature<kSignalDouble>{});
    case kSignalDoubleDouble: return step(SignalSignature<kSignalDoubleDouble>{});
    // CheckConnection only compares the two codes, so a signal and a slot both registered with
    // code 9 pass it and are refused here.
    default: Ground::LogLocated(kDescriptionLog, CLog::kError, where, "This signal type does not exist"); return false;
    }
}

// Checks the pair, then runs step(signature, signal entry, slot entry) for
// the signal's type code.
template <typename Step>
bool CheckThenDispatch(const SignalConnector& connector, const std::string& signalName, const std::string& slotName,
                       const Ground::SourceLocation& where, Step&& step)
{
    SignalSlotEntry signal;
    SignalSlotEntry slot;
    if (!connector.CheckConnection(signalName, slotName, signal, slot))
        return false;
    // The signal's code stands for both entries, since the check has just found them equal.
    return DispatchOnType(signal.mType, where, [&](auto signature) { return step(signature, signal, slot); });
}
} // namespace

SignalConnector::SignalConnector(Signals* source, Slots* destination) : mSource(source), mDestination(destination) {}

bool SignalConnector::CheckConnection(const std::string& signalName, const std::string& slotName,
                                      SignalSlotEntry& signal, SignalSlotEntry& slot) const
{
    // An object that is no source or no destination (a failed cast) has no names at all.
    const bool found = mSource != nullptr && mDestination != nullptr && mSource->GetSignal(signalName, signal) &&
                       mDestination->GetSlot(slotName, slot);
    // The && chain stops at the first failure, so signal may already be filled when slot is not. A
    // missing signal name gives two log lines: the table's warning and this error.
    if (!found)
    {
        Ground::LogLocated(kDescriptionLog, CLog::kError, QUINDEL_HERE,
                           "This signal or slot does not exist in this component");
        return false;
    }
    if (signal.mType != slot.mType)
    {
        Ground::LogLocated(kDescriptionLog, CLog::kError, QUINDEL_HERE,
                           "This signal type is not compatible with this slot type");
        return false;
    }
    return true;
}

bool SignalConnector::Connect(const std::string& signalName, const std::string& slotName)
{
    // The explicit signature picks the typed template rather than this overload; code 2, for
    // example, calls Connect<void(int, int)> with the two entries.
    return CheckThenDispatch(*this, signalName, slotName, QUINDEL_HERE,
                             [this](auto signature, const auto&... entries)
                             { return Connect<typename decltype(signature)::Type>(entries...); });
}

bool SignalConnector::Disconnect(const std::string& signalName, const std::string& slotName)
{
    return CheckThenDispatch(*this, signalName, slotName, QUINDEL_HERE,
                             [this](auto signature, const auto&... entries)
                             { return Disconnect<typename decltype(signature)::Type>(entries...); });
}

ConnectionKey SignalConnector::MakeKey(const SignalSlotEntry& signal, const SignalSlotEntry& slot) const
{
    return ConnectionKey{slot.mName, mDestination, signal.mName, mSource};
}

void SignalConnector::Store(const ConnectionKey& key, const boost::signals2::connection& connection)
{
    // The key must be new to the map: emplace would keep an older handle and leave the new
    // connection live with no record to end it. The typed Connect checks this before it connects.
    mSource->mConnections.emplace(key, connection);
    mDestination->mIncoming.emplace(key, connection);
}

bool SignalConnector::Remove(const ConnectionKey& key, const Ground::SourceLocation& where)
{
    const auto found = mSource->mConnections.find(key);
    if (found == mSource->mConnections.end())
    {
        Ground::LogLocated(kInternalLog, CLog::kNotice, where, "connection does not exist");
        return false;
    }
    // Erasing the handle alone would not end the connection, so the slot would still be called.
    found->second.disconnect();
    mSource->mConnections.erase(found);
    // The key is used after the erase above, so it must not refer to the erased element; the typed
    // Disconnect passes a freshly made one.
    mDestination->mIncoming.erase(key);
    return true;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
