/*
 * Supplies the names, id and rules for converting Quorran V2 presets to Quorran V3, with helpers
 * that encode cords and copy stored values to new names.
 */
#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class QuorranConverter : public ILegacyConverter
{
public:
    QuorranConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Quorran V2"; }
    int GetInstrumentId() const override { return 2; }
    std::string GetNewProductName() const override { return "Quorran V3"; }
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return false; }
    void AdaptParameter(const std::string& name, const std::string& valueText, float& value) override;
    void AdaptPresetData() override;

    // Returns a position from 0 to 1; an unknown name gives the same 0 as "None".
    static float CordValue(const std::string& outputName);
    void CopyValueIfPresent(const std::string& source, const std::string& target);
};
} // namespace Quindel
