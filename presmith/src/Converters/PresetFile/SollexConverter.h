#pragma once

#include "Converters/PresetFile/SDKV1Converter.h"

namespace Quindel
{
// Sollex: its per-voice mixer settings take the new edition's "MultiV" names.
class SollexConverter final : public SDKV1Converter
{
public:
    using SDKV1Converter::SDKV1Converter;

    std::string GetOldProductName() const override { return "Sollex V"; }
    int GetInstrumentId() const override { return 13; }
    std::string GetNewProductName() const override { return "Sollex V2"; }

    // "Voice<v>_<mixer name>" becomes "MultiV<v>_<mixer name>" for voices 1 to 12.
    void AdaptPresetData(JuceQuindelLib::PresetData& data) override;
};
} // namespace Quindel
