#pragma once

#include "Preset/IPresetManager.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
// The default preset manager over the default parameter model.
class BasicPresetManager : public IPresetManager, public CSingleton<BasicPresetManager>
{
public:
    // Installs a BasicPresetParamWrapper that serves this manager.
    BasicPresetManager();
    ~BasicPresetManager() override;

    bool Hook1() override { return true; }
};

// The process-wide BasicPresetManager, created on first use.
BasicPresetManager* GetBasicPresetManager();
} // namespace Quindel::JuceQuindelLib
