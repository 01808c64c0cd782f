#pragma once

#include <boost/filesystem.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// Writes files the way the previous edition of the folder-based instruments did.
class LegacyFixtureWriter
{
public:
    // One "Parametres" entry: a name and its value text.
    struct Entry
    {
        std::string name;
        std::string value;
    };

    // A value as the old C library's "%e" wrote it: three exponent digits.
    static std::string FormatValue(double value);

    // The header lines the old writer put first, then every line, CR LF ended.
    static std::string ParametresText(const std::vector<std::string>& lines);
    static std::vector<std::string> EntryLines(const std::vector<Entry>& entries);

    // A name file: the name, a NUL, CR LF.
    static void WriteNameFile(const boost::filesystem::path& path, const std::string& name);
    static void WriteFile(const boost::filesystem::path& path, const std::string& content);

    // <parent>/<pack folder>/<bank folder>/<preset folder> with the three name
    // files and "Parametres"; returns the "Parametres" path.
    static boost::filesystem::path WritePreset(const boost::filesystem::path& parent, const std::string& pack,
                                               const std::string& bank, const std::string& name,
                                               const std::string& parametres);
};
} // namespace Quindel::Testing

namespace Quindel::Testing
{
// The four integer lines with which the old writer stored one float.
std::vector<std::string> SplitValueLines(const std::string& name, float value, bool secondVariant);
// Four bytes per element, little-endian float patterns.
std::string FloatsText(const std::vector<float>& values);
// The lines of all parts, in order.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);
} // namespace Quindel::Testing
