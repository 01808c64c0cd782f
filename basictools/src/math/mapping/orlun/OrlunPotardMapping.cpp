/*
 * Turns the table name in a tag into an index, and that index into a curve over one of the shared
 * stepped tables. The constructor copies the table's pointer, last index and range out of
 * GetOrlunTable, so Map and Unmap work from the object's own fields. Both convert between the
 * table's real units and the 0..1 scale of the interpolation functions.
 */
#include "math/mapping/orlun/OrlunPotardMapping.h"

#include "core/CException.h"
#include "math/mapping/orlun/OrlunTables.h"
#include "math/mapping/orlun/TableInterpolation.h"

#include <array>

namespace Quindel::Orlun
{
namespace
{
constexpr int kMissingParenthesisLine = 126;
constexpr int kUnknownTableLine = 84;

// In table index order.
const std::array<const char*, kOrlunTableCount> kTableNames = {
    "Orl50Herz", "OrlDecayAdjust", "OrlHarmonic", "Orl100_0", "Orl25_000Semitones", "Orl30_000", "Orl1000_5"};

CException MalformedTag(const std::string& tag, int line)
{
    return CException("Not well formed mapping tag " + tag +
                          " - Expected: OrlunTable(table), where table can be Orl50Herz, OrlDecayAdjust, "
                          "OrlHarmonic, Orl100_0, Orl25_000Semitones or Orl30_000",
                      kOrlunPotardMappingPlace, line);
}

// The check must come before the lookup, because GetOrlunTable answers an index out of range with
// its default case instead of failing. The 7 that ParseOrlunTableName returns for an unknown name
// is refused here.
OrlunTable CheckedTable(const std::string& tag, int tableIndex)
{
    if (tableIndex < 0 || tableIndex >= kOrlunTableCount)
        throw MalformedTag(tag, kUnknownTableLine);
    return GetOrlunTable(tableIndex);
}
} // namespace

OrlunPotardMapping::OrlunPotardMapping(const std::string& tag, int tableIndex)
    : IPotardMapping(tag), mTable(nullptr), mSize(0.0f), mLow(0.0f), mHigh(0.0f)
{
    const OrlunTable table = CheckedTable(tag, tableIndex);
    // Borrowed, not owned: the vector is a function-local static that nothing changes once it is
    // built.
    mTable = table.values->data();
    mSize = table.size;
    mLow = table.low;
    mHigh = table.high;
}

float OrlunPotardMapping::Map(float x) const
{
    return (mHigh - mLow) * InterpolateTable(x, mTable, mSize) + mLow;
}

float OrlunPotardMapping::Unmap(float y) const
{
    const float range = mHigh - mLow;
    // A range of zero width would divide by zero, so it reads as position 0.
    const float t = range == 0.0f ? 0.0f : (y - mLow) / range;
    return InverseInterpolateTable(t, mTable, mSize);
}

int ParseOrlunTableName(const std::string& tag)
{
    const auto open = tag.rfind('(');
    const auto close = tag.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        throw MalformedTag(tag, kMissingParenthesisLine);
    // A ')' standing before the last '(' would make the length negative, so such a tag takes the
    // empty name.
    const std::string name = close > open ? tag.substr(open + 1, close - open - 1) : std::string();
    for (int i = 0; i < kOrlunTableCount; ++i)
        if (name == kTableNames[static_cast<size_t>(i)])
            return i;
    return kOrlunTableCount;
}
} // namespace Quindel::Orlun
