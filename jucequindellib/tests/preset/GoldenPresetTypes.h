/*
 * Boost walks these records through their serialize members: a Preset gives its Id first, then the
 * slot ids, the lists of ids and the two maps. The same member serves saving and loading, so the
 * order of the names in it is the order in the file.
 */
#pragma once

// Stand-ins for the preset records written with plain Boost serialization,
// independent of the project's archive code: they read and write the file
// format as Boost itself does.

#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Golden
{
struct Id
{
    std::string mName;
    std::string mPack;
    std::int32_t mInstrumentId = 0;
    std::string mSoundDesigner;
    std::string mType = "Unknown";
    std::vector<std::string> mCharacteristics;
    bool mIsFactory = false;
    bool mIsFavourite = false;
    std::string mComment;
    std::uint64_t mSaveTime = 0;
    std::string mVersion;
    std::int8_t mFlag1 = 0;
    std::int8_t mFlag2 = 0;
    std::int8_t mFlag3 = 0;
    std::int32_t mMode = 0;

    template <class Archive>
    void serialize(Archive& archive, unsigned)
    {
        // Moving a name here changes the format, even though the code still compiles.
        archive& mName& mPack& mInstrumentId& mSoundDesigner& mType& mCharacteristics& mIsFactory& mIsFavourite&
            mComment& mSaveTime& mVersion& mFlag1& mFlag2& mFlag3& mMode;
    }
};

struct Preset
{
    Id mId;
    std::vector<Id> mSlotPresets;
    std::vector<std::vector<Id>> mSlotPresetLists;
    std::map<std::string, float> mParamValues;
    std::map<std::string, std::string> mTextValues;

    template <class Archive>
    void serialize(Archive& archive, unsigned)
    {
        archive& mId& mSlotPresets& mSlotPresetLists& mParamValues& mTextValues;
    }
};

struct Info
{
    bool mIsFavourite = false;

    template <class Archive>
    void serialize(Archive& archive, unsigned)
    {
        archive& mIsFavourite;
    }
};
} // namespace Golden

// Version 3 appears in the archive after the tracking digit, as in "0 3". The macro specialises a
// Boost template, so it has to stand outside the namespace Golden.
BOOST_CLASS_VERSION(Golden::Id, 3)
BOOST_CLASS_VERSION(Golden::Preset, 3)
BOOST_CLASS_VERSION(Golden::Info, 3)
