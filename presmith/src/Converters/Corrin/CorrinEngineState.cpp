/*
 * Lays out the byte block the engine loads: one 4-byte version word, then named sections that each
 * end in a zero word. A block is built with version 0 and later stamped with a number; comparing
 * the first four bytes the engine reports with those handed over tells whether that block was
 * taken.
 */
#include "Converters/Corrin/CorrinEngineState.h"

#include <algorithm>
#include <cstring>

namespace Quindel
{
namespace
{
constexpr size_t kVersionWordSize = 4;

void AppendZeroWord(std::vector<uint8_t>& out)
{
    out.insert(out.end(), 4, 0);
}
} // namespace

void AppendStateSection(const std::string& name, const std::vector<uint8_t>& chunks, std::vector<uint8_t>& out)
{
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    out.insert(out.end(), chunks.begin(), chunks.end());
    AppendZeroWord(out);
}

std::vector<uint8_t> BuildEngineState(const std::vector<uint8_t>& multi, const std::vector<uint8_t>& program2,
                                      const std::vector<uint8_t>& program1)
{
    std::vector<uint8_t> state;
    AppendZeroWord(state);
    AppendStateSection("MultiFakePresetID", multi, state);
    AppendStateSection("LowerFakePresetID", program2, state);
    AppendStateSection("UpperFakePresetID", program1, state);
    return state;
}

std::vector<uint8_t> StampEngineState(std::vector<uint8_t> state, uint32_t stamp)
{
    const float version = static_cast<float>(stamp);
    // A state shorter than four bytes is padded with zeros so the copy below stays in bounds; a
    // longer one keeps its size.
    state.resize(std::max(state.size(), kVersionWordSize));
    std::memcpy(state.data(), &version, kVersionWordSize);
    return state;
}

bool HasVersionWordOf(const std::vector<uint8_t>& reported, const std::vector<uint8_t>& handed)
{
    return reported.size() >= kVersionWordSize && handed.size() >= kVersionWordSize &&
           std::equal(handed.begin(), handed.begin() + kVersionWordSize, reported.begin());
}
} // namespace Quindel
