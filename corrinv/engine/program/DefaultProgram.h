#pragma once

#include <cstdint>
#include <vector>

#include "engine/Connection.h"

namespace corrinv
{

struct BlockWord
{
    int index;
    int16_t value;
};

// The non-zero words from word 4 on of an instance's block in the default program,
// plus its variant word (8 unless the module uses it).
struct DefaultBlock
{
    int16_t variant;
    std::vector<BlockWord> words;
};

const DefaultBlock& DefaultProgramBlock(int instance);
// The fixed voice patch in list order.
std::vector<Connection> FixedVoicePatch();
// The parameter words of a hosted master effect of type code 0..4.
const std::vector<BlockWord>& HostedEffectDefaults(int code);
// Hosted module type of an effect type code, -1 when unknown.
int HostedEffectType(int code);

} // namespace corrinv
