/*
 * Decodes the four part sections of a multi record into MultiSettings and offers that as the
 * type's load operation. The other operations stay null, apart from an empty setParameter.
 */
#include "engine/MultiSettings.h"

#include "engine/ModuleDispatch.h"
#include "engine/ParameterState.h"

namespace corrinv
{

namespace
{

void LoadMult(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    MultiSettings& multi = params->As<MultiSettings>();
    for (int k = 0; k < MultiSettings::kParts; ++k)
    {
        // Section parameters 1..10 of part k are block parameters 7 + 10k .. 16 + 10k.
        auto section = [&](int n)
        {
            const int p = 6 + 10 * k + n;
            // Parameter p lies at block[p + 2], so block needs two words more than count. Part 0,
            // n = 1 reads block[9]. Parameters from count on read as 0.
            return p < count ? static_cast<uint32_t>(static_cast<uint16_t>(block[p + 2])) : 0u;
        };
        multi.packed[k] = (section(1) & 1) | ((section(3) & 3) << 1) | ((section(4) & 31) << 3) |
                          ((section(2) & 15) << 8) | ((section(8) & 255) << 12) | ((section(7) & 1) << 20) |
                          ((section(6) & 255) << 21);
        // The cast back to int16_t restores the sign: 8192 gives 0.5 and -16384 gives -1.
        multi.value[k] = static_cast<float>(static_cast<int16_t>(section(5))) / 16384.0f;
        multi.lowKey[k] = static_cast<uint8_t>(section(9) & 0xFF);
        multi.highKey[k] = static_cast<uint8_t>(section(10) & 0xFF);
    }
}

} // namespace

ModuleOperations MultOperations()
{
    ModuleOperations ops;
    ops.load = LoadMult;
    ops.setParameter = EmptySetParameter;
    return ops;
}

} // namespace corrinv
