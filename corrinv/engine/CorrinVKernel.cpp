#include "engine/CorrinVKernel.h"

namespace corrinv {

CorrinVKernel::CorrinVKernel() = default;

CorrinVKernel::~CorrinVKernel()
{
    DestroyPrograms();
}

float* const* CorrinVKernel::GetRenderTargets() { return mRenderTargets; }

void CorrinVKernel::CreatePrograms()
{
    for (auto& program : mPrograms)
        if (!program)
            program = std::make_unique<CorrinVProgram>();
}

void CorrinVKernel::DestroyPrograms()
{
    for (auto& program : mPrograms)
        program.reset();
}

void CorrinVKernel::PreRender() {}

void CorrinVKernel::PostRender() {}

void CorrinVKernel::BuildTopPatch() {}

void CorrinVKernel::LoadTopModule(int, int, const int16_t*) {}

void CorrinVKernel::SetTopModuleParameter(int, int, int16_t, float*, int*) {}

void CorrinVKernel::SetTopTrigger(int16_t value)
{
    // Parameter 5 of the top-level KTrg (scope TOP, type 1, index 0), no display record.
    const uint16_t command[6] = {0x0C, 0x0102, 0x0500, static_cast<uint16_t>(value), 0xFFFF, 0xFFFF};
    ExecuteCommands(command, 6);
}

void CorrinVKernel::TopTriggerOn() { SetTopTrigger(16384); }

void CorrinVKernel::TopTriggerOff() { SetTopTrigger(0); }

} // namespace corrinv
