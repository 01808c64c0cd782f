#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class PellowConverter : public ILegacyConverter
{
public:
    using ILegacyConverter::ILegacyConverter;

    std::string GetOldProductName() const override { return "Pellow V2"; }
    int GetInstrumentId() const override { return 3; }
    std::string GetNewProductName() const override { return "Pellow V3"; }
    const ParamRangeTable& GetParameterRanges() const override;
    const std::vector<std::string>& GetIgnoredParameters() const override;
    const std::vector<std::string>& GetFactoryPacks() const override;
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return true; }
    void AdaptPresetData() override;
};
} // namespace Quindel
