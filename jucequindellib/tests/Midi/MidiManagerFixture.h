#pragma once

#include "Midi/MidiConfigManager.h"

#include "MidiLogFixture.h"

#include <initializer_list>
#include <string>

namespace Quindel::Testing
{
// A configuration of that name with one parameter on controller 1 of channel 0.
inline JuceQuindelLib::MidiAssignmentConfig MakeConfig(const std::string& name, int paramId)
{
    JuceQuindelLib::MidiAssignmentConfig config;
    config.SetName(name);
    config.Assign(1, 0, paramId);
    return config;
}

// A fresh manager, with helpers to see its pick-up states from outside.
class MidiManagerTest : public MidiLogTest
{
protected:
    // Gives controller 1 of channel 0 a fresh state with a first hook value
    // below the parameter.
    void ArmTakeover()
    {
        mManager.ResetTakeoverState(1, 0);
        float value = 0.5f;
        mManager.ApplyTakeover(1, 0, JuceQuindelLib::kTakeoverHook, 0.2f, value);
    }
    // Whether that first value is still remembered: a value above the
    // parameter then counts as crossing it.
    bool IsTakeoverArmed()
    {
        float value = 0.5f;
        return mManager.ApplyTakeover(1, 0, JuceQuindelLib::kTakeoverHook, 0.6f, value);
    }
    void StoreConfigs(std::initializer_list<const char*> names)
    {
        int paramId = 0;
        for (const char* name : names)
            mManager.StoreConfig(name, MakeConfig(name, ++paramId));
    }

    JuceQuindelLib::MidiConfigManager mManager;
};
} // namespace Quindel::Testing
