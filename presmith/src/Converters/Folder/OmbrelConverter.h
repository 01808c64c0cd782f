/*
 * Supplies the fixed facts and the value changes that turn Ombrel V2 presets into Ombrel V3 ones,
 * as overrides of ILegacyConverter. The output helpers go between output names, indexes and float
 * values.
 */
#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class OmbrelConverter : public ILegacyConverter
{
public:
    OmbrelConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Ombrel V2"; }
    int GetInstrumentId() const override { return 5; }
    std::string GetNewProductName() const override { return "Ombrel V3"; }
    bool IsRawSectionStart(const std::string& name) const override;
    // The parser asks its hooks for this flag when it joins a value spread over four lines.
    bool UsesSecondSplitVariant() const override { return false; }
    void AdaptParameter(const std::string& name, const std::string& valueText, float& value) override;
    void AdaptPresetData() override;

    static float OutputNameToValue(const std::string& outputName);
    static float OutputIndexToValue(int index);
    static int ValueToOutputIndex(float value);
    bool IsOutputUsed(const std::string& outputName) const;
};
} // namespace Quindel
