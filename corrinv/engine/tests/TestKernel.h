#pragma once

#include <vector>

#include "VoicePatchFixture.h"
#include "engine/CorrinVKernel.h"

namespace corrinv::test
{

// A kernel that records the values of top-level parameter commands in execution order.
class RecordingKernel : public CorrinVKernel
{
public:
    RecordingKernel()
    {
        values.reserve(100000);
        Initialize();
    }
    ~RecordingKernel() override { Terminate(); }

    void SetTopModuleParameter(int instance, int paramIndex, int16_t value, float* display, int* unit) override
    {
        values.push_back(static_cast<uint16_t>(value));
    }

    void RenderBlock()
    {
        float left[32], right[32];
        float* outputs[2] = {left, right};
        Process(nullptr, 0, 2, outputs, 32);
    }

    std::vector<uint16_t> values;
};

// A top-level parameter command for the Mult instance carrying value.
inline KernelMessage NumberedMessage(int value)
{
    return KernelMessage::MakeModuleParameter(0, 33, 1, static_cast<int16_t>(value), -1);
}

inline void LoadVoicePatch(SoftwareKernel& kernel, int part)
{
    const std::vector<Connection> list = VoicePatch();
    kernel.PostMessage(KernelMessage::MakeConnectionList(part, list.data(), 31, 0, 0));
    kernel.PostMessage(KernelMessage::MakeConnectionList(part, list.data() + 31, 14, 1, 1));
    // Voice settings as the program model writes them: one voice per note, 32 voices; the
    // key range stays as it is.
    VoiceSettings& settings = kernel.ProgramAt(part - 1)->State(kPgHdInstance)->As<VoiceSettings>();
    settings.modeWord = 1u << 10;
    settings.polyphony = 32;
}

} // namespace corrinv::test
