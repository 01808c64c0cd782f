#include "Driver/Converters.h"

#include "Conversion/ConversionHistory.h"
#include "Conversion/ConversionJournal.h"
#include "Conversion/ConversionLock.h"
#include "Conversion/HistoryAfterSync.h"
#include "Driver/ConversionJobs.h"
#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Resources/Resources.h"

#include <boost/filesystem/path.hpp>

#include <iostream>

namespace Quindel
{
namespace
{
std::wstring ToWide(const std::string& path)
{
    return boost::filesystem::path(path).wstring();
}

std::string GetResourcesFolder()
{
    return CSingleton<Resources>::GetInstance()->GetResourcesFolder();
}

// The history as the last run that ended left it, with the saves of a run
// that ended before its history (killed) that are still in place.
// changedOnly: "converted.csv" is read again only when another process has
// rewritten it since.
void ReadHistory(const std::string& resources, bool changedOnly)
{
    ConversionHistory& history = *ConversionHistory::GetInstance();
    if (!changedOnly || history.ChangedOnDisk(GetConversionHistoryPath(resources)))
        LoadConversionHistory(resources);
    AdoptConversionJournal(history, GetConversionJournalPath(resources));
}

// The first of the files a run makes beside the history at whose name a
// link, a folder or a file of another kind is, or empty. The data folder is
// shared by the machine's users: a link there may point at another user's
// own file, which the run would rewrite.
std::string ConvertersFileNotOwnRegular(const std::string& resources)
{
    for (const std::string& path : {GetConversionLockPath(resources), GetConversionJournalPath(resources),
                                    GetConversionHistoryTempPath(resources), GetConversionHistoryPath(resources)})
    {
        if (JuceQuindelLib::Ground::HoldsOtherThanRegularFile(path))
            return path;
    }
    return {};
}

std::string ConvertersRefusedFileReason(const std::string& path)
{
    return "The file " + path +
           " beside the conversion history is a link or not a regular file, and is left as it is: nothing was "
           "converted";
}
} // namespace

std::string GetEngineLibraryPath(const std::string& sourceRoot)
{
    return sourceRoot + "/Presmith/" + "veroz.dll";
}

Converters::Converters(const std::string& sourceRoot, const std::string& destinationRoot)
    : mVarnet(ToWide(sourceRoot), ToWide(destinationRoot)), mFeldon(ToWide(sourceRoot), ToWide(destinationRoot)),
      mCorrin(ToWide(sourceRoot), ToWide(destinationRoot), GetEngineLibraryPath(sourceRoot)),
      mOmbrel(ToWide(sourceRoot), ToWide(destinationRoot)), mDravik(ToWide(sourceRoot), ToWide(destinationRoot)),
      mPellow(ToWide(sourceRoot), ToWide(destinationRoot)), mQuorran(ToWide(sourceRoot), ToWide(destinationRoot)),
      mTessaly(ToWide(sourceRoot), ToWide(destinationRoot)), mSollex(ToWide(sourceRoot), ToWide(destinationRoot)),
      mIlvane(ToWide(sourceRoot), ToWide(destinationRoot)), mBrisko(ToWide(sourceRoot), ToWide(destinationRoot))
{
    ReadHistory(GetResourcesFolder(), false);
}

void Converters::ScanAll()
{
    // Another process's run may have written since this driver read the
    // history: the scan weighs the presets against the history as it is.
    ReadHistory(GetResourcesFolder(), true);
    ForEachConverter([this](auto&... converters)
                     { ConversionJobs::ScanAll(mFinished, mStopRequested, converters...); });
}

void Converters::ConvertAll()
{
    // One run at a time writes into the data folder and its history: each
    // run writes the whole table it loaded, so a second one at once would
    // drop the first one's entries. A run finding the lock taken ends at
    // once rather than wait: its scan, made before the other run wrote,
    // would take the other's results for the user's and copy them.
    const std::string resources = GetResourcesFolder();
    mRefusal.clear();
    if (const std::string refused = ConvertersFileNotOwnRegular(resources); !refused.empty())
        return Refuse(ConvertersRefusedFileReason(refused));
    const ConversionLock lock(GetConversionLockPath(resources));
    ConversionHistory& history = *ConversionHistory::GetInstance();
    if (lock.IsRefused())
        return Refuse(ConvertersRefusedFileReason(GetConversionLockPath(resources)));
    if (!lock.IsHeld())
        return Refuse("Another conversion is running over this data folder (" + lock.GetHolder() +
                      "): nothing was converted");
    if (history.ChangedOnDisk(GetConversionHistoryPath(resources)))
        return Refuse("Another conversion changed the conversion history since the scan: scan again, then convert");

    // The converted presets are new files: they are synced together, once,
    // before the history names them. Until then the history's records of
    // them are kept beside what it held before. So are the saves of a run
    // that ended before its history.
    JuceQuindelLib::Ground::FileSyncBatch batch;
    const ConversionHistory::Entries before = history.GetEntries();
    AdoptConversionJournal(history, GetConversionJournalPath(resources));
    ConversionJournal journal(GetConversionJournalPath(resources));
    ForEachConverter(
        [this, &journal, &batch, &before](auto&... converters)
        {
            ConversionJobs::ConvertAll(
                mFinished, mStopRequested, [&journal, &batch, &before] { WriteHistory(batch, before, journal); },
                converters...);
        });
}

void Converters::Refuse(const std::string& reason)
{
    const ConversionJobs::FinishedGuard guard(mFinished);
    mRefusal = reason;
    CSingleton<CLog>::GetInstance()->LogError("preset", reason);
}

std::thread Converters::Start(void (Converters::*job)())
{
    mFinished.store(false);
    return std::thread([this, job] { (this->*job)(); });
}

void Converters::WriteHistory(JuceQuindelLib::Ground::FileSyncBatch& batch, const ConversionHistory::Entries& before,
                              ConversionJournal& journal)
{
    // Neither the file nor the table may name presets that a crash can still
    // take (a later run of this driver would write them into the file), nor
    // files gone with a folder moved away meanwhile. The folders that synced
    // keep their entries.
    if (!batch.Sync())
    {
        ConversionHistory& history = *ConversionHistory::GetInstance();
        KeepHistoryTrueAfterSync(history, before, batch.GetFailedFolders(), batch.GetChangedFolders());
        if (history.GetEntries() == before)
        {
            journal.End(false);
            CSingleton<CLog>::GetInstance()->LogError(
                "preset", "Failed to sync the converted presets, the conversion history is left as it was");
            return;
        }
    }
    try
    {
        SaveConversionHistory(GetResourcesFolder());
        journal.End(false);
    }
    catch (const std::exception& error)
    {
        // The saves are durable: the next run takes them from the notes.
        journal.End(true);
        CSingleton<CLog>::GetInstance()->LogError("preset", "Failed to write CSV with error : ", error.what());
    }
}

void Converters::ResetResults()
{
    ForEachConverter([](auto&... converters) { (converters.ResetResults(), ...); });
}

int Converters::GetConvertedCount() const
{
    return SumCounts(&IConverter::GetConvertedCount);
}

int Converters::GetModifiedCount() const
{
    return SumCounts(&IConverter::GetModifiedCount);
}

int Converters::GetFailedCount() const
{
    return SumCounts(&IConverter::GetFailedCount);
}

int Converters::GetSelectedCount() const
{
    return SumCounts(&IConverter::GetSelectedCount);
}

int Converters::SumCounts(int (IConverter::*count)() const) const
{
    return ForEachConverter([count](const auto&... converters)
                            { return ConversionJobs::SumCounts(count, converters...); });
}

void Converters::PrintReport() const
{
    WriteReport(std::cout);
}

void Converters::WriteReport(std::ostream& out) const
{
    ForEachConverter([&out](const auto&... converters) { (ConversionJobs::WriteReport(out, converters), ...); });
}
} // namespace Quindel
