/*
 * Turns the edited single into a multi, and takes one part back out as a single. Identifiers are
 * changed directly in the current preset, while parameter values go through the parameter wrapper.
 * Both conversions post kPresetChanged last, once the new state is in place.
 */
#include "Preset/IPresetManager.h"

#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "Preset/ScopedLoading.h"

namespace Quindel::JuceQuindelLib
{
void IPresetManager::ConvertSingleToMulti()
{
    PresetDataId& edited = GetCurrentSlotPresetDataId();
    std::vector<PresetDataId>& parts = GetCurrentChildren();
    LogPreset(CLog::kError, "Convert Single To Multi ", edited.ToString());
    // Filled before the mode, type and name change below, so each part keeps the single's own
    // identifier. Instrument 13 gets 12 parts, and the loop then copies part 0 to parts 1 to 11.
    parts.assign(GetMultiSlotCount(edited.mInstrumentId), edited);
    if (mCurrentPreset.mSlotPresets.size() != mCurrentPreset.mSlotPresetLists.size())
        mCurrentPreset.mSlotPresetLists.assign(mCurrentPreset.mSlotPresets.size(), {});
    edited.mMode = 1;
    edited.mType = "_Multis_";
    edited.mName = "M_" + edited.mName;
    // The loop reads the size again: parts may be the children list, which
    // the copies leave alone.
    for (std::size_t part = 1; part < parts.size(); ++part)
        CopyPart(0, static_cast<int>(part));
    OnConvertedToMulti(static_cast<int>(mCurrentSlot));
    PostNotification(kPresetChanged);
}

void IPresetManager::ConvertSingleOnSlot1ToMulti()
{
    LogPreset(CLog::kNotice, "Convert Single On Slot 1 To Multi ", mCurrentPreset.ToString());
    mCurrentPreset.mId.mMode = 1;
    mCurrentPreset.mId.mName = "New Multi";
    mModified = true;
    PostNotification(kPresetChanged);
}

bool IPresetManager::CopyPart(int fromPart, int toPart)
{
    const int slot = static_cast<int>(mCurrentSlot);
    const ScopedLoading loading(*this, slot);
    EnsurePresetParamWrapper();
    return mPresetParamWrapper->CopyPart(fromPart, toPart, slot);
}

PresetData IPresetManager::ExtractSlotAsSingle(const PresetDataId& id, int part)
{
    EnsurePresetParamWrapper();
    PresetData single;
    ReadPresetData(id, single);
    PresetData edits = mPresetParamWrapper->SavePresetParams(part, static_cast<int>(mCurrentSlot));
    // The move picks its key prefix by instrument, so the identifier must be set first. For
    // instrument 13, part 3 turns "Voice4_" keys into "Voice1_" ones, which then override the
    // stored values.
    edits.mId = single.mId;
    PresetData::MoveSlotParameters(edits, part, 0);
    PresetData::MergeParameters(single, edits);
    single.mId.mMode = 0;
    single.mSlotPresets.clear();
    single.mSlotPresetLists.clear();
    return single;
}
} // namespace Quindel::JuceQuindelLib
