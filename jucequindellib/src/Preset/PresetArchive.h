#pragma once

// Text-archive form of the preset records: one definition of the preset file
// format, shared by the preset files, the ".info" files and preset packs.

#include "Preset/BoundedTextIArchive.h"
#include "Preset/PresetData.h"
#include "Preset/PresetTextOArchive.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <cstdint>
#include <ios>
#include <istream>
#include <locale>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The leading part of a preset file as far as the identifier; read into a
// PresetData to learn its identifier without reading the maps. Never written.
struct PresetDataParseHelper
{
    PresetData& mData;
};

// The whole content of a ".info" file: a factory preset's favourite flag.
struct PresetDataFactoryModified
{
    bool mIsFavourite = false;
};

// Files are stamped with library version 10, whatever the Boost in use writes.
inline constexpr const char* kPresetArchiveHeader = "22 serialization::archive 10 ";

// Gives the stream the classic locale, which a stream made under a classic
// global locale already has.
inline void UseClassicLocale(std::ios& stream)
{
    if (stream.getloc() != std::locale::classic())
        stream.imbue(std::locale::classic());
}

// Writes object as a text archive with the preset files' header. Boost's
// stream errors surface as boost::archive::archive_exception. The stream
// takes the classic locale, as the reader does: a process whose global locale
// writes a decimal comma or groups digits still writes files every reader
// reads.
template <class T>
void WritePresetArchive(std::ostream& stream, const T& object)
{
    UseClassicLocale(stream);
    stream << kPresetArchiveHeader;
    PresetTextOArchive archive(stream);
    archive << object;
}

// The text archive of object exactly as a file holds it: the archive is
// complete once WritePresetArchive returns.
template <class T>
std::string PresetArchiveText(const T& object)
{
    std::ostringstream text(std::ios::out | std::ios::binary);
    WritePresetArchive(text, object);
    return text.str();
}

// Reads object from a text archive; a truncated stream, a foreign format, a
// newer library version or a length beyond the stream's end throw
// boost::archive::archive_exception. Memory stays within a small multiple of
// the stream's size. The stream takes the classic locale, as the writer's.
template <class T>
void ReadPresetArchive(std::istream& stream, T& object)
{
    UseClassicLocale(stream);
    BoundedTextIArchive archive(stream);
    archive >> object;
}

using PresetParamValues = std::map<std::string, float>;
using PresetTextValues = std::map<std::string, std::string>;
using PresetDataIdList = std::vector<PresetDataId>;
using PresetDataIdLists = std::vector<std::vector<PresetDataId>>;
using PresetCharacteristics = std::vector<std::string>;
using PresetParamValue = std::pair<const std::string, float>;
using PresetTextValue = std::pair<const std::string, std::string>;

// Applies the five leading values of a version-0 PresetData to its identifier.
struct PresetLeadingValues
{
    std::int8_t mFirst = 0;
    std::int8_t mSecond = 0;
    std::int8_t mThird = 0;
    std::int32_t mMode = 0;
    bool mDropped = false;

    template <class Archive>
    void Read(Archive& archive)
    {
        archive >> mFirst >> mSecond >> mThird >> mMode >> mDropped;
    }

    void ApplyTo(PresetDataId& id) const
    {
        id.mFlag1 = mSecond;
        id.mFlag2 = mFirst;
        id.mFlag3 = mThird;
        id.mMode = mMode >= 2 ? 1 : mMode;
    }
};

// Version 0 kept numbers as texts: those that convert move to the parameters.
void MoveNumericTextValues(PresetData& data);
} // namespace Quindel::JuceQuindelLib

BOOST_CLASS_VERSION(Quindel::JuceQuindelLib::PresetDataId, 3)
BOOST_CLASS_VERSION(Quindel::JuceQuindelLib::PresetData, 3)
BOOST_CLASS_VERSION(Quindel::JuceQuindelLib::PresetDataFactoryModified, 3)
BOOST_CLASS_VERSION(Quindel::JuceQuindelLib::PresetDataParseHelper, 0)

BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetDataId, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetData, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetDataFactoryModified, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetDataParseHelper, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetParamValues, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetTextValues, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetDataIdList, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetDataIdLists, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetCharacteristics, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetParamValue, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Quindel::JuceQuindelLib::PresetTextValue, boost::serialization::track_never)

namespace boost::serialization
{
template <class Archive>
void save(Archive& archive, const Quindel::JuceQuindelLib::PresetDataId& id, unsigned)
{
    archive << id.mName << id.mPack << id.mInstrumentId << id.mSoundDesigner << id.mType << id.mCharacteristics
            << id.mIsFactory << id.mIsFavourite << id.mComment << id.mSaveTime << id.mVersion << id.mFlag1 << id.mFlag2
            << id.mFlag3 << id.mMode;
}

template <class Archive>
void load(Archive& archive, Quindel::JuceQuindelLib::PresetDataId& id, unsigned version)
{
    if (version == 0)
    {
        archive >> id.mName >> id.mSoundDesigner >> id.mType >> id.mIsFactory;
        id.mPack = id.mIsFactory ? "Factory" : "User";
        return;
    }
    archive >> id.mName >> id.mPack >> id.mInstrumentId >> id.mSoundDesigner >> id.mType >> id.mCharacteristics >>
        id.mIsFactory >> id.mIsFavourite >> id.mComment >> id.mSaveTime >> id.mVersion;
    if (version >= 2)
        archive >> id.mFlag1 >> id.mFlag2 >> id.mFlag3 >> id.mMode;
}

template <class Archive>
void save(Archive& archive, const Quindel::JuceQuindelLib::PresetData& data, unsigned)
{
    archive << data.mId << data.mSlotPresets << data.mSlotPresetLists << data.mParamValues << data.mTextValues;
}

template <class Archive>
void load(Archive& archive, Quindel::JuceQuindelLib::PresetData& data, unsigned version)
{
    if (version == 0)
    {
        Quindel::JuceQuindelLib::PresetLeadingValues leading;
        leading.Read(archive);
        archive >> data.mId;
        leading.ApplyTo(data.mId);
        archive >> data.mSlotPresets >> data.mParamValues >> data.mTextValues;
        Quindel::JuceQuindelLib::MoveNumericTextValues(data);
        return;
    }
    archive >> data.mId >> data.mSlotPresets;
    if (version == 3)
        archive >> data.mSlotPresetLists;
    archive >> data.mParamValues >> data.mTextValues;
}

// Read only. It takes the PresetData's class information, so the version is
// the file's PresetData version.
template <class Archive>
void serialize(Archive& archive, Quindel::JuceQuindelLib::PresetDataParseHelper& helper, unsigned version)
{
    if (version == 0)
    {
        Quindel::JuceQuindelLib::PresetLeadingValues leading;
        leading.Read(archive);
        archive >> helper.mData.mId;
        leading.ApplyTo(helper.mData.mId);
        return;
    }
    archive >> helper.mData.mId;
}

template <class Archive>
void serialize(Archive& archive, Quindel::JuceQuindelLib::PresetDataFactoryModified& info, unsigned)
{
    archive& info.mIsFavourite;
}
} // namespace boost::serialization

BOOST_SERIALIZATION_SPLIT_FREE(Quindel::JuceQuindelLib::PresetDataId)
BOOST_SERIALIZATION_SPLIT_FREE(Quindel::JuceQuindelLib::PresetData)
