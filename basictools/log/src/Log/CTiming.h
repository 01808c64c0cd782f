#pragma once

#include <cstdint>
#include <string>

namespace Quindel
{
// Measures how long a scope takes and logs it when it ends: the name, " : ",
// the elapsed count and the unit, under "timing" at level notice. The clock is
// the logger's wall clock (100-nanosecond ticks since 1970), so a clock set
// back gives a negative count, which is logged unchanged.
class CTiming
{
public:
    CTiming(const std::string& name, bool milliseconds);
    CTiming(const CTiming&) = delete;
    CTiming& operator=(const CTiming&) = delete;
    virtual ~CTiming();

    // Takes the end time; the elapsed ticks in the unit, truncated toward zero.
    virtual std::int64_t GetElapsed();
    // "ms" or "micros".
    virtual std::string GetUnit() const;

private:
    std::string mName;
    bool mMilliseconds;
    std::int64_t mStart;
    std::int64_t mEnd;
};
} // namespace Quindel
