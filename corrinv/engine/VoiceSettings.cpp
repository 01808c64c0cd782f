/*
 * Decodes a PgHd parameter block into VoiceSettings, packing the mode switches into one word that
 * the accessors unpack again.
 */
#include "engine/VoiceSettings.h"

#include "engine/ModuleDispatch.h"
#include "engine/ParameterState.h"

namespace corrinv
{

namespace
{

// Parameter p of a block is word p + 2; missing parameters read as 0.
int Parameter(const int16_t* block, int count, int p)
{
    return p < count ? block[p + 2] : 0;
}

void LoadPgHd(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    auto bit = [&](int p, int shift) { return static_cast<uint32_t>(Parameter(block, count, p) & 1) << shift; };
    auto field = [&](int p, uint32_t mask, int shift)
    { return (static_cast<uint32_t>(Parameter(block, count, p)) & mask) << shift; };
    VoiceSettings& settings = params->As<VoiceSettings>();
    // The shifts must match the accessors in VoiceSettings. Parameter 15 holds the unison count in
    // bits 10 to 12: a value of 3 is stored as 3072, and UnisonVoices gets 3 back.
    settings.modeWord = field(3, 7, 0) | bit(5, 3) | bit(7, 4) | bit(8, 5) | bit(9, 6) | bit(10, 7) | bit(12, 8) |
                        bit(13, 9) | field(15, 7, 10) | bit(21, 13) | field(22, 15, 14) | field(23, 15, 18);
    settings.lowKey = 0;
    settings.highKey = 127;
    // Only the low byte is kept, so 256 would read as 0.
    settings.polyphony = static_cast<uint8_t>(Parameter(block, count, 17) & 0xFF);
    settings.priority = 0;
}

} // namespace

ModuleOperations PgHdOperations()
{
    ModuleOperations ops;
    ops.load = LoadPgHd;
    ops.setParameter = EmptySetParameter;
    return ops;
}

} // namespace corrinv
