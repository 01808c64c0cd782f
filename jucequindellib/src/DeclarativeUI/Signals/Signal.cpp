/*
 * Tracks the emissions in progress on each thread as a linked stack whose records live in the
 * emitting calls' own frames. Signal's call operator asks IsDelivering first, then either reports
 * the drop or builds a record that lasts until its slots have run.
 */
#include "DeclarativeUI/Signals/Signal.h"

#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "Ground/LibraryLog.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
thread_local SignalDelivery* tSignalDeliveryInnermost = nullptr;
} // namespace

SignalDelivery::SignalDelivery(const void* signal) : mSignal(signal), mOuter(tSignalDeliveryInnermost)
{
    tSignalDeliveryInnermost = this;
}

SignalDelivery::~SignalDelivery()
{
    // Runs even when a slot throws, so the signal can be emitted again afterwards.
    tSignalDeliveryInnermost = mOuter;
}

bool SignalDelivery::IsDelivering(const void* signal)
{
    // Walks the whole chain outward, so A emitting B emitting A is found, not just a direct
    // repeat.
    for (const SignalDelivery* delivery = tSignalDeliveryInnermost; delivery != nullptr; delivery = delivery->mOuter)
        if (delivery->mSignal == signal)
            return true;
    return false;
}

void SignalDelivery::ReportDropped(const std::string& name, const Signals* owner)
{
    const std::string ownerName = owner != nullptr ? owner->GetSignalsOwnerName() : std::string();
    Ground::Log().LogWarning(kDescriptionLog, "signal ", name.empty() ? std::string("(unregistered)") : name, " of ",
                             ownerName.empty() ? std::string("(unnamed)") : ownerName,
                             " emitted again while it is being delivered: dropped");
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
