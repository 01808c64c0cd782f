/*
 * Builds the texts and files that the folder tests read back. The value and line helpers produce
 * strings, ParametresText joins lines into one file text, and WritePreset lays out a whole preset
 * folder through WriteNameFile and WriteFile. Nothing is kept between calls, and content is
 * written as bytes, NUL included.
 */
#include "LegacyFixtureWriter.h"

#include <boost/filesystem/fstream.hpp>

#include <cstdio>
#include <stdexcept>

namespace Quindel::Testing
{
// 0.5 prints as "5.000000e-01" and is returned as "5.000000e-001".
std::string LegacyFixtureWriter::FormatValue(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%e", value);
    std::string text(buffer);
    // glibc writes two exponent digits at least; the old writer always three.
    const auto exponent = text.find_last_of("+-");
    // Three characters from the sign on mean a sign and two digits, so "1.000000e+100" is left
    // alone. "inf" and "-inf" fail the test too and stay as printed.
    if (exponent != std::string::npos && text.size() - exponent == 3)
        text.insert(exponent + 1, "0");
    return text;
}

std::string LegacyFixtureWriter::ParametresText(const std::vector<std::string>& lines)
{
    std::string text = "Nom du fichier : Parametres\r\nNom de la banque : bank\r\nNom de l'instrument : preset\r\n";
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> LegacyFixtureWriter::EntryLines(const std::vector<Entry>& entries)
{
    std::vector<std::string> lines;
    for (const auto& entry : entries)
        lines.push_back(entry.name + " " + entry.value);
    return lines;
}

void LegacyFixtureWriter::WriteFile(const boost::filesystem::path& path, const std::string& content)
{
    boost::filesystem::create_directories(path.parent_path());
    boost::filesystem::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so this check covers opening as well
    // as writing.
    if (!stream)
        throw std::runtime_error("cannot write fixture " + path.string());
}

void LegacyFixtureWriter::WriteNameFile(const boost::filesystem::path& path, const std::string& name)
{
    // The NUL is added as a counted string because a "\0" literal would append nothing.
    WriteFile(path, name + std::string(1, '\0') + "\r\n");
}

// Presets may share a pack or bank: a further call with the same names rewrites the same name
// files and adds the new preset folder.
boost::filesystem::path LegacyFixtureWriter::WritePreset(const boost::filesystem::path& parent, const std::string& pack,
                                                         const std::string& bank, const std::string& name,
                                                         const std::string& parametres)
{
    const auto packFolder = parent / ("pack_" + pack);
    const auto bankFolder = packFolder / ("bank_" + bank);
    const auto presetFolder = bankFolder / ("preset_" + name);
    WriteNameFile(packFolder / "NomPreset", pack);
    WriteNameFile(bankFolder / "NomBanque", bank);
    WriteNameFile(presetFolder / "NomInstrument", name);
    WriteFile(presetFolder / "Parametres", parametres);
    return presetFolder / "Parametres";
}
} // namespace Quindel::Testing

#include "Converters/Folder/SplitValue.h"

#include <cstring>

namespace Quindel::Testing
{
// Inverse of DecodeSplitValue for the same variant. The lowest byte comes first: 0.375f is
// 0x3EC00000, so the bytes are 0, 0, 192 and 62 before offset and divisor are applied.
std::vector<std::string> SplitValueLines(const std::string& name, float value, bool secondVariant)
{
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    const SplitValueVariant& variant = GetSplitValueVariant(secondVariant);
    std::vector<std::string> lines;
    for (int k = 0; k < 4; ++k)
    {
        const auto byte = static_cast<std::int32_t>((pattern >> (8 * k)) & 0xFF);
        lines.push_back(name + " " + std::to_string((byte + variant.offsets[k]) * variant.divisors[k]));
    }
    return lines;
}

std::string FloatsText(const std::vector<float>& values)
{
    std::string text(values.size() * sizeof(float), '\0');
    // memcpy must not get a null pointer even for zero bytes, and data() of an empty vector may be
    // null.
    if (!values.empty())
        std::memcpy(&text[0], values.data(), text.size());
    return text;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace Quindel::Testing
