/*
 * Gives each test its own scratch folder with the new product already in place, and a converter
 * pointing at it. A test calls Write first, then Scan and Convert on mConverter, and looks at the
 * result through FindRecord or ReadSaved.
 */
#pragma once

#include "Converters/PresetFile/IlvaneConverter.h"
#include "Preset/PresetFiles.h"
#include "PresetFileFixtures.h"
#include "TestSupport/TempFolder.h"
#include "TreeFiles.h"

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace Quindel::PresetFileTest
{
namespace fs = boost::filesystem;
using JuceQuindelLib::PresetData;

// A scratch maker folder with the Ilvane presets a test writes, and the
// converter over it.
class IlvaneTest : public ::testing::Test
{
protected:
    IlvaneTest()
        : mSource(mTree.Path()), mDestination(mSource / "Presets"),
          mConverter(mSource.wstring(), mDestination.wstring())
    {
        fs::create_directories(mDestination / "Ilvane V2");
    }

    fs::path Write(const std::string& area, const PresetData& data, const std::string& folder = {})
    {
        return Fixtures::WriteOldPresetFile(mSource, "Ilvane V", area, data, folder);
    }

    // The name is used as the whole file name; no extension is added.
    fs::path SavedPath(const std::string& pack, const std::string& name) const
    {
        return mDestination / "Ilvane V2" / "User" / pack / name;
    }

    // The converted preset, read back by the library's reader.
    std::optional<PresetData> ReadSaved(const std::string& pack, const std::string& name) const
    {
        PresetData data;
        if (!JuceQuindelLib::LoadPresetFromFile(SavedPath(pack, name).string(), data, false))
            return std::nullopt;
        return data;
    }

    // Returns the first record with that name, or null. The pointer leads into the converter's
    // list, so look the record up again after another Scan.
    const ConvertedPreset* FindRecord(const std::string& name) const
    {
        for (const ConvertedPreset& record : mConverter.GetPresets())
        {
            if (record.mName == name)
                return &record;
        }
        return nullptr;
    }

    // Declaration order matters: each member is initialised from the ones above it, and mTree is
    // destroyed last.
    Testing::TempFolder mTree;
    fs::path mSource;
    fs::path mDestination;
    IlvaneConverter mConverter;
};
} // namespace Quindel::PresetFileTest
