/*
 * Keeps the table of converted presets in memory and moves it to and from a text file with one
 * "path;save time" line per preset. Loading parses the file line by line and merges the result
 * into the table; saving writes the whole table to a temporary file, syncs it and renames it over
 * the old one. Both end by stamping the file's identity, which ChangedOnDisk later compares with
 * what is on disk.
 */
#include "Conversion/ConversionHistory.h"

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/operations.hpp>

#include <array>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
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
    // The digit test is needed because std::stoull would also take a sign and turn "-1" into a
    // huge value. " 42abc" passes and gives 42, while "abc" and a blank text are refused.
    if (start == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[start])))
        return false;
    try
    {
        value = std::stoull(text.substr(start));
        return true;
    }
    catch (const std::out_of_range&)
    {
        // A number beyond 64 bits, such as 18446744073709551616, makes the line malformed instead
        // of ending the load.
        return false;
    }
}

void LogMalformedLine(const std::string& path, const std::string& line)
{
    JuceQuindelLib::LogPreset(CLog::kWarning, "Skipping malformed line of ", path, " : ", line);
}

// The whole text in one write to a new file, synced before it may replace
// the history. A file a killed run left at the temporary name goes first; a
// link or anything else another user put there stays, and is not written
// through: the file is made exclusively.
bool WriteHistoryFile(const std::string& path, const std::string& text)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        ::unlink(path.c_str());
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    std::error_code error;
    // The order matters: the sync runs only after a complete write, and the caller renames only
    // after both. Otherwise a crash could leave a truncated file under the history's name.
    const bool written = JuceQuindelLib::Ground::WriteWhole(descriptor, text, error) &&
                         JuceQuindelLib::Ground::GetSyncCalls().mSyncFile(descriptor);
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write. An error from close counts as a failed write too, and the partial file is then
    // removed.
    if (::close(descriptor) == 0 && written)
        return true;
    ::unlink(path.c_str());
    return false;
}

// The whole text of a history file, read only from a regular file at its
// name: false when none is there, or something else (a link is not
// followed), which is then logged.
bool ReadConversionHistoryText(const std::string& path, std::string& text)
{
    const JuceQuindelLib::Ground::RegularFileOpening opening =
        JuceQuindelLib::Ground::OpenRegularFileOnly(path, O_RDONLY);
    if (opening.mRefused)
        JuceQuindelLib::LogPreset(CLog::kWarning, "Not reading ", path, " : a link or not a regular file is there");
    if (opening.mDescriptor < 0)
        return false;
    std::array<char, 65536> buffer{};
    ssize_t count = 0;
    while ((count = ::read(opening.mDescriptor, buffer.data(), buffer.size())) != 0)
    {
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(opening.mDescriptor);
    return true;
}

// Uses lstat, so a link is stamped as itself and not as its target. A file that cannot be examined
// yields the default stamp with mExists false, which makes a removed file differ from one seen
// before.
ConversionHistory::FileStamp StampOf(const std::string& path)
{
    ConversionHistory::FileStamp stamp;
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return stamp;
    stamp.mExists = true;
    stamp.mDevice = static_cast<std::uint64_t>(status.st_dev);
    stamp.mInode = static_cast<std::uint64_t>(status.st_ino);
    stamp.mSize = static_cast<std::int64_t>(status.st_size);
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
    stamp.mModified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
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

// Only the table is replaced; mStamp stays, since the file on disk has not changed by this.
void ConversionHistory::SetEntries(Entries entries)
{
    mEntries = std::move(entries);
}

void ConversionHistory::LoadFromFile(const std::string& path)
{
    // Entries from the file win over those already in the table for the same path, and the others
    // stay.
    for (auto& [presetPath, saveTime] : ReadConversionHistoryLines(path))
        mEntries[presetPath] = saveTime;
    // The stamp is taken even when there was no file, so one that another process creates later
    // counts as a change.
    mStamp = StampOf(path);
}

void ConversionHistory::SaveToFile(const std::string& path, const std::string& tempPath)
{
    std::string text;
    // The map is ordered by path, so the same table always gives the same text.
    for (const auto& [presetPath, saveTime] : mEntries)
        text.append(presetPath).append(";").append(std::to_string(saveTime)).append("\r\n");
    if (!WriteHistoryFile(tempPath, text))
        throw std::runtime_error("could not write " + tempPath);
    // Replaces the old file in one step, so a reader finds either the old history or the new one.
    // If it throws, mStamp keeps its former value.
    boost::filesystem::rename(tempPath, path);
    mStamp = StampOf(path);
}

bool ConversionHistory::ChangedOnDisk(const std::string& path) const
{
    // The first operand covers a table never loaded or saved: without a stamp there is nothing to
    // compare with.
    return mStamp && StampOf(path) != *mStamp;
}

bool ConversionHistory::FileStamp::operator==(const FileStamp& other) const
{
    return mExists == other.mExists && mDevice == other.mDevice && mInode == other.mInode && mSize == other.mSize &&
           mModified == other.mModified;
}

ConversionHistory::Entries ReadConversionHistoryLines(const std::string& path)
{
    ConversionHistory::Entries entries;
    std::string text;
    if (!ReadConversionHistoryText(path, text))
        return entries;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
    {
        // std::getline removes only the "\n" of the "\r\n" written by SaveToFile, so the "\r" is
        // dropped here. Files with bare "\n" endings are read as well.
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
        // "/p/a;42" is stored as 42 under "/p/a". Assigning instead of inserting lets a later line
        // for the same path win.
        entries[line.substr(0, separator)] = saveTime;
    }
    return entries;
}

std::string GetConversionHistoryPath(const std::string& resourcesFolder)
{
    return resourcesFolder + GetPathSeparator() + "converted.csv";
}

std::string GetConversionHistoryTempPath(const std::string& resourcesFolder)
{
    // It lies in the same folder as the history, which keeps the rename within one folder.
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
