#pragma once

#include "Converters/ChunkFile/IWLV1Converter.h"

namespace Quindel
{
// Converts the "felp" presets of "Feldon V" into "Feldi V2" presets.
class FeldiConverter : public IWLV1Converter
{
public:
    FeldiConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Feldon V"; }
    int GetInstrumentId() const override { return 9; }
    std::string GetNewProductName() const override { return "Feldi V2"; }
    std::string GetChunkId() const override { return "felp"; }
    const std::vector<std::string>& GetParameterNames(std::int32_t chunkType) const override;
    void SetParameterFromChunk(ChunkValueCursor& cursor, std::int32_t chunkType, unsigned index) override;
};
} // namespace Quindel
