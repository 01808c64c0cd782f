#pragma once

#include "Conversion/IConverter.h"
#include "Conversion/Riff/PresetRiffChunk.h"
#include "Converters/ChunkFile/ChunkValueCursor.h"

#include <string>
#include <vector>

namespace Quindel
{
// Base of the converters whose old presets are RIFF files in the bank folders
// of <source root>/<old product>/"Preset Library/User". Subclasses name the
// file extension, the values of each sub-chunk and how one value is read.
class IWLV1Converter : public IConverter
{
public:
    IWLV1Converter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    void Scan() override;
    void Convert() override;

    // The preset files' extension, without the dot.
    virtual std::string GetChunkId() const = 0;
    // The names of the values of a chunk type, in stored order.
    virtual const std::vector<std::string>& GetParameterNames(std::int32_t chunkType) const = 0;
    // Reads value number index of chunkType at the cursor into the template.
    virtual void SetParameterFromChunk(ChunkValueCursor& cursor, std::int32_t chunkType, unsigned index) = 0;

    // Reads the values of the sub-chunk of chunkType below chunk (null: none)
    // into the template; the number of names processed, 0 when none was read.
    int ReadChunkParameters(const PresetRiffChunk* chunk, std::int32_t chunkType);
    // Resets the template and reads presetPath (or toRead, when not empty)
    // into it. A file that cannot be loaded throws.
    void LoadPresetFromChunkFile(const std::string& presetPath, const std::string& toRead);

    // "VSTP", "PRUI" and "PROC" for 0, 1 and 2; "ERRO" for any other type.
    static RiffChunkId GetChunkIdForType(std::int32_t chunkType);

protected:
    ~IWLV1Converter() = default;

private:
    void ScanFile(const std::string& path, const std::string& bank);
    int ConvertRecord(const ConvertedPreset& record, const std::string& productFolder, std::uint64_t saveTime,
                      const std::string& version);
};
} // namespace Quindel
