/*
 * Maps a module type to its pool through ModuleTypePool and passes allocation and release on to
 * it. The constructor reserves all memory up front. An object must be freed under a type of the
 * same pool as it was allocated for, or the pool ignores the pointer.
 */
#include "engine/ModulePools.h"

#include "engine/ModuleTypes.h"

namespace corrinv
{

ModulePools::ModulePools()
{
    // The array positions are the numbers ModuleTypePool returns, so both must change together.
    mPools[0] = std::make_unique<ModulePool<COscillator, 64>>();
    mPools[1] = std::make_unique<ModulePool<VoiceModuleWrapperA, 170>>();
    mPools[2] = std::make_unique<ModulePool<VoiceModuleWrapperB, 170>>();
    mPools[3] = std::make_unique<ModulePool<VoiceModuleWrapperC, 170>>();
    mPools[4] = std::make_unique<ModulePool<VoiceModuleWrapperD, 170>>();
    mPools[5] = std::make_unique<ModulePool<VoiceModuleWrapperE, 68>>();
    mPools[6] = std::make_unique<ModulePool<VoiceModuleWrapperF, 5>>();
}

ModulePoolBase* ModulePools::Pool(int number) const
{
    if (number < 0 || number >= kModulePoolCount)
        return nullptr;
    return mPools[number].get();
}

void* ModulePools::AllocateForType(int type) const
{
    ModulePoolBase* pool = Pool(ModuleTypePool(type));
    return pool != nullptr ? pool->Allocate() : nullptr;
}

void ModulePools::FreeForType(int type, void* object) const
{
    if (ModulePoolBase* pool = Pool(ModuleTypePool(type)))
        pool->Free(object);
}

} // namespace corrinv
