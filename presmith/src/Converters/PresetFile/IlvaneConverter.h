/*
 * Supplies Ilvane's names and id; the old name is also the folder searched below the source root.
 */
#pragma once

#include "Converters/PresetFile/SDKV1Converter.h"

namespace Quindel
{
class IlvaneConverter final : public SDKV1Converter
{
public:
    using SDKV1Converter::SDKV1Converter;

    std::string GetOldProductName() const override { return "Ilvane V"; }
    int GetInstrumentId() const override { return 12; }
    std::string GetNewProductName() const override { return "Ilvane V2"; }
};
} // namespace Quindel
