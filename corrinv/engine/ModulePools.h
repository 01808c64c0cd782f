#pragma once

#include <memory>

#include "engine/ModulePool.h"
#include "engine/ModuleWrappers.h"

namespace corrinv
{

constexpr int kModulePoolCount = 7;

// The kernel's seven fixed pools, by pool number.
class ModulePools
{
public:
    ModulePools();

    ModulePoolBase* Pool(int number) const;
    // An object for a module type, null when its pool is empty or it has none.
    void* AllocateForType(int type) const;
    void FreeForType(int type, void* object) const;

private:
    std::unique_ptr<ModulePoolBase> mPools[kModulePoolCount];
};

} // namespace corrinv
