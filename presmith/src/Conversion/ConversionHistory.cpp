#include "Conversion/ConversionHistory.h"

#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/operations.hpp>

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace Quindel
{
namespace
{
// The value of a history line: an unsigned decimal number after optional
// blanks; trailing characters are ignored. False when there is none.
bool ParseSaveTime(const std::string& text, std::uint64_t& value)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[start])))
        return false;
    try
    {
        value = std::stoull(text.substr(start));
        return true;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

void LogMalformedLine(const std::string& path, const std::string& line)
{
    JuceQuindelLib::LogPreset(CLog::kWarning, "Skipping malformed line of ", path, " : ", line);
}
} // namespace

std::optional<std::uint64_t> ConversionHistory::Find(const std::string& presetPath) const
{
    const auto entry = mEntries.find(presetPath);
    if (entry == mEntries.end())
        return std::nullopt;
    return entry->second;
}

void ConversionHistory::Record(const std::string& presetPath, std::uint64_t saveTime)
{
    mEntries[presetPath] = saveTime;
}

void ConversionHistory::LoadFromFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    std::string line;
    while (std::getline(stream, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t separator = line.find(';');
        std::uint64_t saveTime = 0;
        if (separator == std::string::npos || !ParseSaveTime(line.substr(separator + 1), saveTime))
        {
            LogMalformedLine(path, line);
            continue;
        }
        mEntries[line.substr(0, separator)] = saveTime;
    }
}

void ConversionHistory::SaveToFile(const std::string& path, const std::string& tempPath) const
{
    {
        std::ofstream stream(tempPath, std::ios::out | std::ios::binary | std::ios::trunc);
        for (const auto& [presetPath, saveTime] : mEntries)
        {
            if (!stream.good())
                break;
            stream << presetPath << ';' << saveTime << "\r\n";
            stream.flush();
        }
        stream.close();
        if (stream.fail())
        {
            boost::system::error_code ignored;
            boost::filesystem::remove(tempPath, ignored);
            throw std::runtime_error("could not write " + tempPath);
        }
    }
    if (boost::filesystem::exists(tempPath))
        boost::filesystem::rename(tempPath, path);
}

std::string GetConversionHistoryPath(const std::string& resourcesFolder)
{
    return resourcesFolder + GetPathSeparator() + "converted.csv";
}

std::string GetConversionHistoryTempPath(const std::string& resourcesFolder)
{
    return resourcesFolder + GetPathSeparator() + "converted-temp.csv";
}

void LoadConversionHistory(const std::string& resourcesFolder)
{
    ConversionHistory::GetInstance()->LoadFromFile(GetConversionHistoryPath(resourcesFolder));
}

void SaveConversionHistory(const std::string& resourcesFolder)
{
    ConversionHistory::GetInstance()->SaveToFile(GetConversionHistoryPath(resourcesFolder),
                                                 GetConversionHistoryTempPath(resourcesFolder));
}
} // namespace Quindel
