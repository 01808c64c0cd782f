/*
 * Supplies the names, id and rules for converting Pellow V2 presets to Pellow V3.
 */
#pragma once

#include "Converters/Folder/ILegacyConverter.h"

namespace Quindel
{
class PellowConverter : public ILegacyConverter
{
public:
    PellowConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Pellow V2"; }
    int GetInstrumentId() const override { return 3; }
    std::string GetNewProductName() const override { return "Pellow V3"; }
    bool IsRawSectionStart(const std::string& name) const override;
    bool UsesSecondSplitVariant() const override { return true; }
    // Moves LFO_WAVE to LFO_WAVE_EXT, scaled by 5/6, so 1.0 becomes 0.833; without LFO_WAVE
    // nothing changes.
    void AdaptPresetData() override;
};
} // namespace Quindel
