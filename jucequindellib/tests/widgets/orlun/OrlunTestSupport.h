#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// "<multiple_params param="id"/>" for each id from first, count of them.
std::string ParamChildren(std::int32_t first, int count);
// A block of little-endian floats as a data parameter holds it.
std::string FloatBlock(const std::vector<float>& floats);
// A 448-byte slice block: float 0 the marker, floats 16-39 the levels.
std::string SliceBlock(float marker, const std::vector<float>& levels);
} // namespace Quindel::JuceQuindelLib::Testing
