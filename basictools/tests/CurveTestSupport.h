#pragma once

#include "core/CException.h"
#include "math/mapping/PotardMappingUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace Quindel::MappingTools::Testing
{
struct CurveCase
{
    const char* tag;
    float input;
    float expected;
};

enum class Direction
{
    Map,
    Unmap
};

// Checks the shared curve of each case's tag, within a tolerance relative to
// the expected value (absolute below 1).
inline void ExpectCurveValues(std::initializer_list<CurveCase> cases, Direction direction, float tolerance)
{
    for (const auto& c : cases)
    {
        const IPotardMapping* curve = GetPotardMapping(c.tag);
        const float actual = direction == Direction::Map ? curve->Map(c.input) : curve->Unmap(c.input);
        EXPECT_NEAR(actual, c.expected, tolerance * std::max(1.0f, std::fabs(c.expected)))
            << c.tag << (direction == Direction::Map ? " Map(" : " Unmap(") << c.input << ")";
    }
}

// The text of the exception that making the tag's curve throws.
inline std::string ThrownText(const std::string& tag)
{
    try
    {
        GetPotardMapping(tag);
    }
    catch (const CException& e)
    {
        return e.what();
    }
    return "no exception";
}

inline bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace Quindel::MappingTools::Testing
