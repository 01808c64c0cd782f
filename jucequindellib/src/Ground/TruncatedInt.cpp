#include "Ground/TruncatedInt.h"

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
int TruncatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (value <= kLowest)
        return std::numeric_limits<int>::min();
    if (value >= kHighest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
