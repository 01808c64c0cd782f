/*
 * Derives a preset's file path and log text from its identifier, and offers a strict and a loose
 * comparison of identifiers.
 */
#include "Preset/PresetDataId.h"

#include "Preset/PresetPrefixes.h"
#include "Preset/PresetProducts.h"

#include <boost/filesystem/path.hpp>

namespace Quindel::JuceQuindelLib
{
std::string PresetDataId::GetFilePath(const std::string& root) const
{
    // With root "/p", pack "Bass", name "Deep" and the factory flag off, this gives
    // "/p/User/Bass/Deep" on a POSIX system.
    const boost::filesystem::path path =
        boost::filesystem::path(root) / (mIsFactory ? "Factory" : "User") / mPack / mName;
    return path.string();
}

std::string PresetDataId::ToString() const
{
    std::string characteristics;
    for (const std::string& characteristic : mCharacteristics)
    {
        // The separator goes in front of an entry once there is text before it: "Warm" and "Dark"
        // give "Warm, Dark", and an empty list prints as "[]".
        if (!characteristics.empty())
            characteristics += ", ";
        characteristics += characteristic;
    }
    return "p : " + mName + " sd : " + mSoundDesigner + " pk : " + mPack +
           " i : " + GetInstrumentDisplayName(mInstrumentId) + " t : " + mType + " m : " + GetPresetModeName(mMode) +
           " c : [" + characteristics + "] (" + (mIsFactory ? "Factory" : "User") + ")";
}

// PresetData's comparison starts with this one. A field added to the class but not here could
// differ between two presets that still compare equal.
bool PresetDataId::operator==(const PresetDataId& other) const
{
    return mName == other.mName && mPack == other.mPack && mInstrumentId == other.mInstrumentId &&
           mSoundDesigner == other.mSoundDesigner && mType == other.mType &&
           mCharacteristics == other.mCharacteristics && mIsFactory == other.mIsFactory &&
           mIsFavourite == other.mIsFavourite && mComment == other.mComment && mSaveTime == other.mSaveTime &&
           mVersion == other.mVersion && mFlag1 == other.mFlag1 && mFlag2 == other.mFlag2 && mFlag3 == other.mFlag3 &&
           mMode == other.mMode;
}

bool PresetDataId::IsSamePreset(const PresetDataId& other) const
{
    return mName == other.mName && mPack == other.mPack && mInstrumentId == other.mInstrumentId &&
           mIsFactory == other.mIsFactory;
}

std::string GetPresetModeName(std::int32_t mode)
{
    // Every non-zero mode counts as a multi, negative values included.
    return GetSingleOrMultiText(mode != 0);
}
} // namespace Quindel::JuceQuindelLib
