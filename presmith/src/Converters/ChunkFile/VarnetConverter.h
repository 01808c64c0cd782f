#pragma once

#include "Converters/ChunkFile/IWLV1Converter.h"

namespace Quindel
{
// Converts the "vrnp" presets of "Varnet V" into "Varn V2" presets.
class VarnetConverter : public IWLV1Converter
{
public:
    VarnetConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    std::string GetOldProductName() const override { return "Varnet V"; }
    int GetInstrumentId() const override { return 8; }
    std::string GetNewProductName() const override { return "Varn V2"; }
    std::string GetChunkId() const override { return "vrnp"; }
    const std::vector<std::string>& GetParameterNames(std::int32_t chunkType) const override;
    void SetParameterFromChunk(ChunkValueCursor& cursor, std::int32_t chunkType, unsigned index) override;
};
} // namespace Quindel
