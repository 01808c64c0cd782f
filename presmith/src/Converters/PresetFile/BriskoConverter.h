/*
 * Supplies Brisko's names and id; AdaptPresetData is not overridden, so loaded values reach the
 * multi handling unchanged.
 */
#pragma once

#include "Converters/PresetFile/SDKV1Converter.h"

namespace Quindel
{
class BriskoConverter final : public SDKV1Converter
{
public:
    using SDKV1Converter::SDKV1Converter;

    std::string GetOldProductName() const override { return "Brisko V"; }
    int GetInstrumentId() const override { return 11; }
    std::string GetNewProductName() const override { return "Brisko V2"; }
};
} // namespace Quindel
