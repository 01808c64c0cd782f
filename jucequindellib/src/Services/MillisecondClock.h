#pragma once

#include "Services/ReplaceableInstance.h"

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// The millisecond counter that widgets time their delays with.
class IMillisecondClock
{
public:
    virtual ~IMillisecondClock() = default;
    virtual std::uint32_t Now() = 0;
};

// juce::Time::getMillisecondCounter.
class BasicMillisecondClock : public IMillisecondClock
{
public:
    std::uint32_t Now() override;
};

using MillisecondClocks = ReplaceableInstance<IMillisecondClock>;
template <>
IMillisecondClock& MillisecondClocks::Default();

// The current clock's counter.
std::uint32_t MillisecondsNow();
} // namespace Quindel::JuceQuindelLib
