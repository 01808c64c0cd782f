#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class Signals;
class Slots;

// Names one connection made from a source table's signal to a destination
// table's slot.
struct ConnectionKey
{
    std::string mSlotName;
    Slots* mDestination = nullptr;
    std::string mSignalName;
    Signals* mSource = nullptr;
};

// Compares source, signal name, destination, then slot name.
bool operator<(const ConnectionKey& left, const ConnectionKey& right);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
