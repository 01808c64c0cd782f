/*
 * Notes each save of a running conversion in a file, so that a run that ends early does not lose
 * track of what it converted. Note appends lines in the history's own format, and End closes the
 * file and removes it unless its notes are still wanted. AdoptConversionJournal reads such a file
 * back, checks each note against the preset itself and records the confirmed ones in the
 * ConversionHistory. The journal in force is found per thread through Current.
 */
#include "Conversion/ConversionJournal.h"

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <boost/filesystem/path.hpp>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Quindel
{
namespace
{
thread_local ConversionJournal* tConversionJournalCurrent = nullptr;
} // namespace

// Journals nest: the new one becomes current and remembers the one before. They must therefore be
// destroyed in reverse order and on the thread that made them.
ConversionJournal::ConversionJournal(std::string path)
    : mPath(std::move(path)), mOuter(std::exchange(tConversionJournalCurrent, this))
{
}

ConversionJournal::~ConversionJournal()
{
    // Closes the file but does not remove it; only End does that, so notes survive a journal
    // destroyed without End.
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    tConversionJournalCurrent = mOuter;
}

ConversionJournal* ConversionJournal::Current()
{
    return tConversionJournalCurrent;
}

void ConversionJournal::Note(const std::string& presetPath, std::uint64_t saveTime)
{
    if (mFailed)
        return;
    std::error_code error;
    bool refused = false;
    // The file is opened at the first note, so a run that saves nothing creates none. O_APPEND
    // keeps the notes already there.
    if (mDescriptor < 0)
    {
        // Never through a link another user of the data folder put there.
        const JuceQuindelLib::Ground::RegularFileOpening opening =
            JuceQuindelLib::Ground::OpenRegularFileOnly(mPath, O_WRONLY | O_CREAT | O_APPEND);
        mDescriptor = opening.mDescriptor;
        error = opening.mError;
        refused = opening.mRefused;
    }
    if (mDescriptor >= 0 &&
        JuceQuindelLib::Ground::WriteWhole(mDescriptor, presetPath + ";" + std::to_string(saveTime) + "\r\n", error))
        return;
    // Once is enough: the saves go on, a kill from now on is mended by
    // comparing the files with what the next run converts.
    mFailed = true;
    JuceQuindelLib::LogPreset(CLog::kWarning, "Could not note the saves of this conversion in ", mPath, " : ",
                              refused ? "a link or not a regular file is there" : error.message());
}

void ConversionJournal::End(bool keep)
{
    // The exchange resets the member, so the destructor does not close the descriptor a second
    // time.
    if (mDescriptor >= 0)
        ::close(std::exchange(mDescriptor, -1));
    // Only the notes file itself: whatever else took its name stays.
    struct stat status
    {
    };
    if (::lstat(mPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // An empty file is removed even with keep, as it holds no note to adopt.
    if (!keep || status.st_size == 0)
        ::unlink(mPath.c_str());
}

std::string GetConversionJournalPath(const std::string& resourcesFolder)
{
    return resourcesFolder + GetPathSeparator() + "converted-pending.csv";
}

void AdoptConversionJournal(ConversionHistory& history, const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return;
    // May be null; the adopted files' folders are then not queued for syncing.
    JuceQuindelLib::Ground::FileSyncBatch* const batch = JuceQuindelLib::Ground::FileSyncBatch::Current();
    for (const auto& [presetPath, saveTime] : ReadConversionHistoryLines(path))
    {
        JuceQuindelLib::PresetDataId id;
        // The save time in the preset itself decides. If the note says 7 but the file carries 9,
        // or cannot be read, the note is passed over.
        if (!JuceQuindelLib::ReadPresetDataId(presetPath, id) || id.mSaveTime != saveTime)
            continue;
        // An absent entry also compares unequal to saveTime, so both missing and outdated entries
        // are recorded.
        if (history.Find(presetPath) != saveTime)
        {
            JuceQuindelLib::LogPreset(CLog::kNotice, "Taking ", presetPath,
                                      " as converted: a run saved it and ended before its history named it");
            history.Record(presetPath, saveTime);
        }
        // The run that wrote it may not have synced it.
        if (batch)
            batch->AddUnsyncedFile(boost::filesystem::path(presetPath).parent_path().string());
    }
}

} // namespace Quindel
