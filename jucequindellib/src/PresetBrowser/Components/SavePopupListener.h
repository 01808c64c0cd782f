#pragma once

#include "Preset/PresetDataId.h"

namespace Quindel::JuceQuindelLib
{
// Receives the identity a user confirmed in the save popup. Listeners are
// never owned nor deleted through this interface.
class SavePopupListener
{
public:
    virtual void OnPresetConfirmed(const PresetDataId& id) = 0;

protected:
    ~SavePopupListener() = default;
};
} // namespace Quindel::JuceQuindelLib
