#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class DravikConverter : public ILegacyConverter
{
public:
    DravikConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Dravik V2"; }
    int GetInstrumentId() const override { return 4; }
    std::string GetNewProductName() const override { return "Dravik V3"; }
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return false; }
    // Reads "Patch1".."Patch8" beside the main file, names prefixed.
    bool ReadExtraLines(const std::wstring& parametresPath) override;
};
} // namespace Quindel
