/*
 * Builds test input for the widget tests: parameter elements as markup and float blocks as raw
 * bytes, with SliceBlock arranging its floats before FloatBlock encodes them.
 */
#include "OrlunTestSupport.h"

#include <cstring>

namespace Quindel::JuceQuindelLib::Testing
{
std::string ParamChildren(std::int32_t first, int count)
{
    std::string children;
    for (int offset = 0; offset < count; ++offset)
        children += "<multiple_params param=\"" + std::to_string(first + offset) + "\"/>";
    return children;
}

std::string FloatBlock(const std::vector<float>& floats)
{
    std::string bytes;
    for (const float value : floats)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Shifting out the lowest byte first gives little-endian output on any host.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    return bytes;
}

std::string SliceBlock(float marker, const std::vector<float>& levels)
{
    // 112 floats of 4 bytes make the 448; levels beyond 24 are dropped, absent ones stay 0.
    std::vector<float> floats(112, 0.0f);
    floats[0] = marker;
    for (std::size_t harmonic = 0; harmonic < levels.size() && harmonic < 24; ++harmonic)
        floats[16 + harmonic] = levels[harmonic];
    return FloatBlock(floats);
}
} // namespace Quindel::JuceQuindelLib::Testing
