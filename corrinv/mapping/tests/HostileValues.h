#pragma once

#include <limits>
#include <vector>

namespace Quindel::Processor::test
{

// Host values a caller should never send; none of them may crash or select outside a list.
inline const std::vector<float>& HostileValues()
{
    static const std::vector<float> values{-1.0f,
                                           -0.3f,
                                           1.7f,
                                           2.0f,
                                           1e9f,
                                           -1e9f,
                                           1e30f,
                                           -1e30f,
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::quiet_NaN()};
    return values;
}

} // namespace Quindel::Processor::test
