#pragma once

#include <cstdint>

#include "engine/ModuleOperations.h"

namespace corrinv
{

// Mult: the four part sections of the multi record.
struct MultiSettings
{
    static constexpr int kParts = 4;
    uint32_t packed[kParts] = {};
    float value[kParts] = {};
    uint8_t lowKey[kParts] = {};
    uint8_t highKey[kParts] = {};

    bool StartsPart(int part) const { return (packed[part] & 1) != 0; }
};

ModuleOperations MultOperations();

} // namespace corrinv
