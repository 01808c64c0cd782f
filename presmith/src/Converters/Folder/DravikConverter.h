#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class DravikConverter : public ILegacyConverter
{
public:
    using ILegacyConverter::ILegacyConverter;

    std::string GetOldProductName() const override { return "Dravik V2"; }
    int GetInstrumentId() const override { return 4; }
    std::string GetNewProductName() const override { return "Dravik V3"; }
    const ParamRangeTable& GetParameterRanges() const override;
    const std::vector<std::string>& GetIgnoredParameters() const override;
    const std::vector<std::string>& GetFactoryPacks() const override;
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return false; }
    // Reads "Patch1".."Patch8" beside the main file, names prefixed.
    bool ReadExtraLines(const std::wstring& parametresPath) override;
};
} // namespace Quindel
