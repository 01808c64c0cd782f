#pragma once

#include <utility>

namespace Quindel::JuceQuindelLib::Ground
{
// Puts a replacement in place of a process-wide value (the calls behind a
// test seam) while it lives, and the previous value back after it.
template <typename Value>
class ScopedReplacement
{
public:
    ScopedReplacement(Value& inUse, Value replacement)
        : mInUse(inUse), mPrevious(std::exchange(inUse, std::move(replacement)))
    {
    }
    ~ScopedReplacement() { mInUse = std::move(mPrevious); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    Value& mInUse;
    Value mPrevious;
};
} // namespace Quindel::JuceQuindelLib::Ground
