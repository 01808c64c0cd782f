#pragma once

#include <boost/signals2/signal.hpp>

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class Signals;

// The signals being delivered on the calling thread, innermost first: one
// record on the stack of each emission, so that a signal that comes back to
// itself through its slots is seen without any allocation.
class SignalDelivery
{
public:
    explicit SignalDelivery(const void* signal);
    ~SignalDelivery();
    SignalDelivery(const SignalDelivery&) = delete;
    SignalDelivery& operator=(const SignalDelivery&) = delete;

    static bool IsDelivering(const void* signal);
    // The one line of a dropped emission, naming the signal and its owner.
    static void ReportDropped(const std::string& name, const Signals* owner);

private:
    const void* mSignal;
    SignalDelivery* mOuter;
};

template <typename Sig>
class Signal;

// A signal as its owner holds it. An emission that reaches the same signal
// again while it is being delivered (a description that wires a component's
// signal back to itself, directly or through dispatchers) is dropped with one
// line instead of recursing until the stack runs out.
template <typename... Args>
class Signal<void(Args...)> : public boost::signals2::signal<void(Args...)>
{
public:
    using Base = boost::signals2::signal<void(Args...)>;

    void operator()(Args... args)
    {
        if (SignalDelivery::IsDelivering(this))
        {
            SignalDelivery::ReportDropped(mName, mOwner);
            return;
        }
        const SignalDelivery delivery(this);
        Base::operator()(args...);
    }

    // The name and table of the first registration, for the dropped line.
    void SetRegistration(const std::string& name, const Signals* owner)
    {
        if (mOwner != nullptr)
            return;
        mName = name;
        mOwner = owner;
    }

private:
    std::string mName;
    const Signals* mOwner = nullptr;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
