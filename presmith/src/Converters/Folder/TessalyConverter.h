#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class TessalyConverter : public ILegacyConverter
{
public:
    using ILegacyConverter::ILegacyConverter;

    std::string GetOldProductName() const override { return "Tessaly V2"; }
    int GetInstrumentId() const override { return 6; }
    std::string GetNewProductName() const override { return "Tessaly V3"; }
    const ParamRangeTable& GetParameterRanges() const override;
    const std::vector<std::string>& GetIgnoredParameters() const override;
    const std::vector<std::string>& GetFactoryPacks() const override;
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return false; }
};
} // namespace Quindel
