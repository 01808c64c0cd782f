#pragma once

#include "WidgetBuild.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// A manager with an assignment-notify and a learn-mode parameter, which
// names the two pseudo-controllers and the parameters.
class NotifyingMidiManager : public DeclarativeUI::Testing::FakeMidiAssignmentManager
{
public:
    static constexpr int kNotifyId = 900;
    static constexpr int kLearnModeId = 901;

    bool IsAftertouch(int controller) const override { return controller == mAftertouch; }
    bool IsPitchBend(int controller) const override { return controller == mPitchBend; }
    int GetLearnModeParamId() const override { return mLearnModeId; }
    int GetAssignmentNotifyParamId() const override { return mNotifyId; }
    std::string GetParamDisplayName(int paramId) const override { return "Param " + std::to_string(paramId); }

    int mNotifyId = kNotifyId;
    int mLearnModeId = kLearnModeId;
    int mAftertouch = 128;
    int mPitchBend = 129;
};

// Inline descriptions built by the real builder over the notifying manager.
class MidiUiBuildTest : public WidgetBuildTest
{
protected:
    MidiUiBuildTest() { mBuilder = std::make_unique<KitBuilder>(mManager, mRoot, mModel); }
    ~MidiUiBuildTest() override
    {
        mBuilder.reset();
        mRoot.ClearSmartChildren();
    }

    NotifyingMidiManager mManager;
};
} // namespace Quindel::JuceQuindelLib::Testing
