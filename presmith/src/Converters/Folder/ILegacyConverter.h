#pragma once

#include "Conversion/IConverter.h"
#include "Converters/Folder/ILegacyHooks.h"
#include "Converters/Folder/LegacyInstrumentTables.h"
#include "Converters/Folder/LegacyTextFile.h"

#include <string>
#include <vector>

namespace Quindel
{
// Converter of an instrument whose old presets are folders of text files
// under <source root>/<old product>/"save". The instrument's constant tables
// are given once, at construction.
class ILegacyConverter : public IConverter, public ILegacyHooks
{
public:
    ILegacyConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot,
                     const LegacyInstrumentTables& tables);

    void Scan() override;
    void Convert() override;

    const ParamRangeTable& GetParameterRanges() const final { return mTables.ranges; }
    const std::vector<std::string>& GetIgnoredParameters() const final { return mTables.ignoredParameters; }
    const std::vector<std::string>& GetFactoryPacks() const { return mTables.factoryPacks; }
    // May append lines to mLines; false fails the preset.
    virtual bool ReadExtraLines(const std::wstring& parametresPath) { return true; }
    virtual void AdaptPresetData() {}

    // Builds the preset being converted from a "Parametres" file; false when
    // it cannot be read. An unreadable number throws, and so does a file that
    // yields no value at all.
    bool LoadLegacyPreset(const std::wstring& parametresPath);
    bool ReadLines(const std::wstring& parametresPath);

    const JuceQuindelLib::PresetData& GetPresetData() const { return mPresetData; }

protected:
    ~ILegacyConverter() = default;

    LegacyLines mLines;

private:
    const LegacyInstrumentTables& mTables;

    void ConvertRecord(std::size_t index, const std::string& productFolder, std::int64_t now,
                       const std::string& version);
    // LoadLegacyPreset and AdaptPresetData with their errors logged; false fails the record.
    bool LoadGuarded(const std::wstring& sourcePath);
    void StampPresetDataId(const ConvertedPreset& record, std::int64_t now, const std::string& version);
};
} // namespace Quindel
