#pragma once

#include "Preset/IPresetManager.h"

namespace Quindel::JuceQuindelLib
{
// SetLoading (true) now and SetLoading (false) when the scope ends, also when
// the wrapper is missing or a push throws, so the bracket always closes.
class ScopedLoading
{
public:
    ScopedLoading(IPresetManager& manager, int slot) : mManager(manager), mSlot(slot)
    {
        mManager.SetLoading(true, mSlot);
    }
    ~ScopedLoading() { mManager.SetLoading(false, mSlot); }
    ScopedLoading(const ScopedLoading&) = delete;
    ScopedLoading& operator=(const ScopedLoading&) = delete;

private:
    IPresetManager& mManager;
    int mSlot;
};
} // namespace Quindel::JuceQuindelLib
