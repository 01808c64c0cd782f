#include "Conversion/ConversionHistory.h"

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/operations.hpp>

#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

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

// The whole text in one write, synced before it may replace the history.
bool WriteHistoryFile(const std::string& path, const std::string& text)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    std::error_code error;
    const bool written = JuceQuindelLib::Ground::WriteWhole(descriptor, text, error) &&
                         JuceQuindelLib::Ground::GetSyncCalls().mSyncFile(descriptor);
    return ::close(descriptor) == 0 && written;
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

void ConversionHistory::SetEntries(Entries entries)
{
    mEntries = std::move(entries);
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
    std::string text;
    for (const auto& [presetPath, saveTime] : mEntries)
        text.append(presetPath).append(";").append(std::to_string(saveTime)).append("\r\n");
    if (!WriteHistoryFile(tempPath, text))
    {
        boost::system::error_code ignored;
        boost::filesystem::remove(tempPath, ignored);
        throw std::runtime_error("could not write " + tempPath);
    }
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
