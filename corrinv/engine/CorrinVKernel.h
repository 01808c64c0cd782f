/*
 * Declares the kernel that adds a fixed top level to SoftwareKernel through its overrides. Records
 * hold parameters by instance, while mTopPatchObjects points to the live modules taken from the
 * pools. mTopManager reads its list from mTopConnections, and mTopSources is indexed by position
 * in that list, so the three must change together.
 */
#pragma once

#include "engine/ConnectionManager.h"
#include "engine/EffectSlotModule.h"
#include "engine/SoftwareKernel.h"
#include "engine/SourceTable.h"

namespace corrinv
{

// The instrument's kernel with its top level: master mixer, three effect slots, multi
// record, the parts' render targets and the top-level trigger.
class CorrinVKernel : public SoftwareKernel
{
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kFirstSlotInstance = 35;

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

    // 0, or -2 / -1 when the top-level trigger could not be made.
    int BuildStatus() const { return mBuildStatus; }
    // Gives null for an invalid instance number or one with no module.
    void* TopPatchObject(int instance) const;
    const ModuleManager& TopManager() const { return mTopManager; }
    ParameterState& TopRecord(int instance);

protected:
    bool IsPartEnabledInMulti(int partIndex) const override;

private:
    void SetTopTrigger(int16_t value);
    void WireSlotReturns(int instance, bool wire);
    void LoadArpeggiatorStartUpBlock();

    int mBuildStatus = 0;
    // Handed out by GetRenderTargets, so the pointer a caller gets lasts as long as the kernel.
    float* mRenderTargets[kRenderTargetCount] = {};
    ParameterState mTriggerRecord;
    ParameterState mMultRecord;
    ParameterState mMixerRecord;
    ParameterState mSourceRecord;
    ParameterState mArpeggiatorRecord;
    EffectSlotRecord mSlotRecords[kSlotCount];
    // Backing storage for mTopManager, which keeps a pointer into it; the fixed patch fills the
    // first 16 entries.
    Connection mTopConnections[kMaxConnections];
    ModuleManager mTopManager;
    SourceTable mTopSources;
    void* mTopPatchObjects[kInstanceCount] = {};
};

} // namespace corrinv
