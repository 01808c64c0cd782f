#pragma once

#include "engine/SoftwareKernel.h"

namespace corrinv {

// The instrument's kernel. Its top level (master mixer, effect slots, multi record,
// arpeggiator) is built on this frame by the top-level modules.
class CorrinVKernel : public SoftwareKernel {
public:
    CorrinVKernel();
    ~CorrinVKernel() override;

    float* const* GetRenderTargets() override;
    void CreatePrograms() override;
    void DestroyPrograms() override;
    void PreRender() override;
    void PostRender() override;
    void BuildTopPatch() override;
    void LoadTopModule(int instance, int count, const int16_t* block) override;
    void SetTopModuleParameter(int instance, int paramIndex, int16_t value, float* display, int* unit) override;
    void TopTriggerOn() override;
    void TopTriggerOff() override;

private:
    void SetTopTrigger(int16_t value);

    float* mRenderTargets[kRenderTargetCount] = {};
};

} // namespace corrinv
