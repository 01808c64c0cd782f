#pragma once

#include "engine/ModuleBase.h"

namespace corrinv
{

// An amplifier keeps its part's two render targets ahead of its outputs; the voice sets
// them before each block.
struct AmplifierFrame : ModuleBase
{
    float* left = nullptr;
    float* right = nullptr;
};

} // namespace corrinv
