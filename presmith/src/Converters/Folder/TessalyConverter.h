/*
 * Fits the shared legacy conversion to Tessaly by answering its questions about names, id and
 * formats.
 */
#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class TessalyConverter : public ILegacyConverter
{
public:
    TessalyConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Tessaly V2"; }
    int GetInstrumentId() const override { return 6; }
    std::string GetNewProductName() const override { return "Tessaly V3"; }
    bool IsRawSectionStart(const std::string& name) const override;
    // Passed to GetSplitValueVariant, false selects the divisors 3, 5, 7 and 11.
    bool UsesSecondSplitVariant() const override { return false; }
};
} // namespace Quindel
