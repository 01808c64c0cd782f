#pragma once

#include <cstdint>

#include "engine/ModuleOperations.h"

namespace corrinv
{

// A part's voice settings, the decoded parameters of its PgHd block.
struct VoiceSettings
{
    uint32_t modeWord = 0;
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    uint8_t polyphony = 32;
    uint8_t priority = 0;

    int PlayMode() const { return static_cast<int>(modeWord & 7); }
    bool Legato() const { return (modeWord >> 5) & 1; }
    int UnisonVoices() const { return static_cast<int>((modeWord >> 10) & 7); }
};

ModuleOperations PgHdOperations();

} // namespace corrinv
