#include "LookAndFeel/FontFile.h"

#include "core/CException.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The whole file, or false when opening, sizing or reading it falls short.
bool ReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    if (!file.seekg(0, std::ios::end))
        return false;
    const std::streamoff size = file.tellg();
    if (size <= 0 || !file.seekg(0, std::ios::beg))
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    file.read(bytes.data(), size);
    return file.gcount() == size;
}

// Whether FreeType opens the bytes as a face with a character map, as JUCE
// needs: it selects a map of a face it was given without checking either.
bool IsUsableFont(const std::vector<char>& bytes)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    const bool usable = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                           static_cast<FT_Long>(bytes.size()), 0, &face) == 0 &&
                        face->num_charmaps > 0 && face->family_name != nullptr;
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return usable;
}
} // namespace

bool IsUsableFontFile(const std::string& path)
{
    std::vector<char> bytes;
    return ReadWholeFile(path, bytes) && IsUsableFont(bytes);
}

juce::Typeface::Ptr CreateTypefaceFromFile(const std::string& path, const char* place)
{
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes) || !IsUsableFont(bytes))
        throw CException("Failed to open file " + path, place, __LINE__);
    return juce::Typeface::createSystemTypefaceFor(bytes.data(), bytes.size());
}
} // namespace Quindel::JuceQuindelLib
