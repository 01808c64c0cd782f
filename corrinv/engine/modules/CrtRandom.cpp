/*
 * Steps a per-thread 32-bit linear congruential generator; the first result is 41.
 */
#include "engine/modules/CrtRandom.h"

#include <cstdint>

namespace corrinv
{

namespace
{
thread_local uint32_t gState = 1;
}

int CrtRand()
{
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFF);
}

} // namespace corrinv
