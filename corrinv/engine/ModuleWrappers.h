#pragma once

#include <cstddef>

namespace corrinv
{

// Slot types of the module pools: each holds any module state of its size class. Module
// units check with static_assert that their state fits the class their type uses.
template <std::size_t Bytes>
struct ModuleSlotStorage
{
    alignas(16) unsigned char bytes[Bytes];
};

struct COscillator : ModuleSlotStorage<8192>
{
};
struct VoiceModuleWrapperA : ModuleSlotStorage<4096>
{
};
struct VoiceModuleWrapperB : ModuleSlotStorage<2048>
{
};
struct VoiceModuleWrapperC : ModuleSlotStorage<4096>
{
};
struct VoiceModuleWrapperD : ModuleSlotStorage<2048>
{
};
// Chorus objects carry eight delay lines of 8192 doubles.
struct VoiceModuleWrapperE : ModuleSlotStorage<8 * 8192 * sizeof(double) + 4096>
{
};
// Delay and reverb objects carry two lines of 705,600 doubles.
struct VoiceModuleWrapperF : ModuleSlotStorage<2 * 705600 * sizeof(double) + 8192>
{
};

} // namespace corrinv
