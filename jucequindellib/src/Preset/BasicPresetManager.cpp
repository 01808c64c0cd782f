#include "Preset/BasicPresetManager.h"

#include "Preset/BasicPresetParamWrapper.h"

namespace Quindel::JuceQuindelLib
{
BasicPresetManager::BasicPresetManager()
{
    mPresetParamWrapper = std::make_unique<BasicPresetParamWrapper>(*this);
}

BasicPresetManager::~BasicPresetManager()
{
    // The wrapper goes first, while the manager it points to is still whole.
    mPresetParamWrapper.reset();
}

BasicPresetManager* GetBasicPresetManager()
{
    return CSingleton<BasicPresetManager>::GetInstance();
}
} // namespace Quindel::JuceQuindelLib
