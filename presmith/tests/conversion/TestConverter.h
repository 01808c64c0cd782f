#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Conversion/ConversionHistory.h"
#include "Conversion/IConverter.h"

#include <gtest/gtest.h>

namespace Quindel::Testing
{
// The smallest converter: the base's shared steps with a fixed product name.
class TestConverter : public IConverter
{
public:
    using IConverter::IConverter;

    void Scan() override {}
    void Convert() override {}
    std::string GetOldProductName() const override { return "Old V"; }
    int GetInstrumentId() const override { return 3; }
    std::string GetNewProductName() const override { return "New V3"; }

    JuceQuindelLib::PresetData& Preset() { return mPresetData; }
};

// A converter writing into a fresh destination root, with an empty history.
class ConverterTest : public ::testing::Test
{
protected:
    ConverterTest() : mConverter(L"/nonexistent-source", Wide(mFolder.Path())) { ConversionHistory::Kill(); }
    ~ConverterTest() override { ConversionHistory::Kill(); }

    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    // A preset being built named name in pack, with one parameter.
    void Build(const std::string& name, const std::string& pack, std::uint64_t saveTime = 100)
    {
        JuceQuindelLib::PresetData& preset = mConverter.Preset();
        preset = JuceQuindelLib::PresetData();
        preset.mId.mName = name;
        preset.mId.mPack = pack;
        preset.mId.mSaveTime = saveTime;
        preset.mParamValues["Cutoff"] = 0.5f;
    }

    std::string ProductFolder() const { return mFolder / "New V3"; }

    TempFolder mFolder;
    TestConverter mConverter;
};
} // namespace Quindel::Testing
