#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel
{
// Appends one section of the engine's state: the name, a zero byte, the
// chunk stream and an empty record list (int32 0).
void AppendStateSection(const std::string& name, const std::vector<uint8_t>& chunks, std::vector<uint8_t>& out);

// The state handed to the engine: version word 0, then the multi, part 2 and
// part 1 sections, which the engine takes by position.
std::vector<uint8_t> BuildEngineState(const std::vector<uint8_t>& multi, const std::vector<uint8_t>& program2,
                                      const std::vector<uint8_t>& program1);

// The state with its version word set to the float value stamp. The engine
// keeps the version word of the state it loaded and reports it first in its
// own state, which shows whether a state was loaded.
std::vector<uint8_t> StampEngineState(std::vector<uint8_t> state, uint32_t stamp);

// Whether a state the engine reported carries the version word of handed.
bool HasVersionWordOf(const std::vector<uint8_t>& reported, const std::vector<uint8_t>& handed);
} // namespace Quindel
