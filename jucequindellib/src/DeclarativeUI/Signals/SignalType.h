#pragma once

#include "DeclarativeUI/Signals/Signal.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The type codes of signals and slots; each names one signature, all
// returning void. A signal joins only a slot of the same code.
enum SignalType : std::int32_t
{
    kSignalVoid = 0,         // ()
    kSignalInt = 1,          // (int)
    kSignalIntInt = 2,       // (int, int)
    kSignalIntFloat = 3,     // (int, float)
    kSignalString = 4,       // (const std::string&)
    kSignalStringString = 5, // (const std::string&, const std::string&)
    kSignalStringInt = 6,    // (const std::string&, int)
    kSignalDouble = 7,       // (double)
    kSignalDoubleDouble = 8  // (double, double)
};

template <int Type>
struct SignalSignature;
template <>
struct SignalSignature<kSignalVoid>
{
    using Type = void();
};
template <>
struct SignalSignature<kSignalInt>
{
    using Type = void(int);
};
template <>
struct SignalSignature<kSignalIntInt>
{
    using Type = void(int, int);
};
template <>
struct SignalSignature<kSignalIntFloat>
{
    using Type = void(int, float);
};
template <>
struct SignalSignature<kSignalString>
{
    using Type = void(const std::string&);
};
template <>
struct SignalSignature<kSignalStringString>
{
    using Type = void(const std::string&, const std::string&);
};
template <>
struct SignalSignature<kSignalStringInt>
{
    using Type = void(const std::string&, int);
};
template <>
struct SignalSignature<kSignalDouble>
{
    using Type = void(double);
};
template <>
struct SignalSignature<kSignalDoubleDouble>
{
    using Type = void(double, double);
};

// The signature of a type code.
template <int Type>
using SignatureOf = typename SignalSignature<Type>::Type;

// A slot's callable (Signal.h holds the signal an owner holds).
template <typename Sig>
using Slot = std::function<Sig>;
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
