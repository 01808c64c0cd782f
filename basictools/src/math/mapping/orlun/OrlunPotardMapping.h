#pragma once

#include "math/mapping/IPotardMapping.h"

#include <string>

namespace Quindel::Orlun
{
// Where the table curve's errors say they were raised.
inline constexpr const char* kOrlunPotardMappingPlace = __FILE__;

// The stepped response of a hardware knob: the position selects a value of
// one of seven tables, in real units (an absolute curve). Tag: OrlunTable(name).
class OrlunPotardMapping : public MappingTools::IPotardMapping
{
public:
    // Throws CException for an index that names no table.
    OrlunPotardMapping(const std::string& tag, int tableIndex);

    float Map(float x) const override;
    float Unmap(float y) const override;
    bool IsAbsolute() const override { return true; }

private:
    const float* mTable;
    float mSize;
    float mLow;
    float mHigh;
};

// The index of the table named between the tag's last '(' and last ')';
// 7 for a name that is none of the seven. Throws CException when the tag
// lacks either parenthesis.
int ParseOrlunTableName(const std::string& tag);
} // namespace Quindel::Orlun
