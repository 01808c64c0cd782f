#pragma once

#include "Services/MillisecondClock.h"

#include <cstdint>

namespace Quindel::JuceQuindelLib::Testing
{
// The millisecond clock of the process while it lives: it stands still
// until the test moves it.
class ManualClock : public IMillisecondClock
{
public:
    explicit ManualClock(std::uint32_t start = 1000) : mNow(start) {}

    std::uint32_t Now() override { return mNow; }
    void Set(std::uint32_t now) { mNow = now; }
    void Advance(std::uint32_t milliseconds) { mNow += milliseconds; }

private:
    std::uint32_t mNow;
    MillisecondClocks::Scoped mInPlace{*this};
};
} // namespace Quindel::JuceQuindelLib::Testing
