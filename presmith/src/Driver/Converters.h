#pragma once

#include "Conversion/ConversionHistory.h"
#include "Converters/ChunkFile/FeldiConverter.h"
#include "Converters/ChunkFile/VarnetConverter.h"
#include "Converters/Corrin/CorrinConverter.h"
#include "Converters/Folder/DravikConverter.h"
#include "Converters/Folder/OmbrelConverter.h"
#include "Converters/Folder/PellowConverter.h"
#include "Converters/Folder/QuorranConverter.h"
#include "Converters/Folder/TessalyConverter.h"
#include "Converters/PresetFile/BriskoConverter.h"
#include "Converters/PresetFile/IlvaneConverter.h"
#include "Converters/PresetFile/SollexConverter.h"

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

namespace Quindel::JuceQuindelLib::Ground
{
class FileSyncBatch;
}

namespace Quindel
{
class ConversionJournal;

// Owns the instrument converters and runs the scan and convert jobs over them
// in a fixed order, on whichever worker thread calls ScanAll or ConvertAll.
// The counts may be read from another thread while a job runs.
class Converters
{
public:
    Converters(const std::string& sourceRoot, const std::string& destinationRoot);
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;

    void ScanAll();
    void ConvertAll();
    // Runs job (ScanAll or ConvertAll) on a new thread. IsFinished answers false
    // from this call on, not only once the thread has begun: a caller polling it
    // must never take the previous job's end for this one's.
    std::thread Start(void (Converters::*job)());

    bool IsFinished() const { return mFinished.load(); }
    // Why the last conversion converted nothing (another run over the same
    // data folder, a link or a file of another kind at the name of a file
    // beside the history), or empty. Read once IsFinished answers true.
    const std::string& GetRefusal() const { return mRefusal; }
    // Returns the flag's previous value.
    bool RequestStop() { return mStopRequested.exchange(true); }
    bool IsStopRequested() const { return mStopRequested.load(); }

    void ResetResults();
    int GetConvertedCount() const;
    int GetModifiedCount() const;
    int GetFailedCount() const;
    int GetSelectedCount() const;

    // The per-preset report of every converter, to standard output.
    void PrintReport() const;
    void WriteReport(std::ostream& out) const;

    // Calls action with every converter, in member order.
    template <typename TAction>
    decltype(auto) ForEachConverter(TAction&& action)
    {
        return action(mVarnet, mFeldon, mCorrin, mOmbrel, mDravik, mPellow, mQuorran, mTessaly, mSollex, mIlvane,
                      mBrisko);
    }
    template <typename TAction>
    decltype(auto) ForEachConverter(TAction&& action) const
    {
        return action(mVarnet, mFeldon, mCorrin, mOmbrel, mDravik, mPellow, mQuorran, mTessaly, mSollex, mIlvane,
                      mBrisko);
    }

private:
    // Syncs the batch's presets, then rewrites "converted.csv" and ends the
    // run's notes of its saves; a failure is logged, not thrown. A folder
    // whose sync failed, or that was moved or replaced meanwhile, keeps only
    // the entries true of the files in it now; when that leaves the history
    // as before, it is not written and the notes are dropped. A history that
    // could not be written keeps them for the next run.
    static void WriteHistory(JuceQuindelLib::Ground::FileSyncBatch& batch, const ConversionHistory::Entries& before,
                             ConversionJournal& journal);
    int SumCounts(int (IConverter::*count)() const) const;
    // Ends a conversion that converts nothing, with reason logged and kept.
    void Refuse(const std::string& reason);

    std::atomic<bool> mFinished{false};
    std::atomic<bool> mStopRequested{false};
    std::string mRefusal;
    VarnetConverter mVarnet;
    FeldiConverter mFeldon;
    CorrinConverter mCorrin;
    OmbrelConverter mOmbrel;
    DravikConverter mDravik;
    PellowConverter mPellow;
    QuorranConverter mQuorran;
    TessalyConverter mTessaly;
    SollexConverter mSollex;
    IlvaneConverter mIlvane;
    BriskoConverter mBrisko;
};

// The engine library of the Corrin converter below the source root.
std::string GetEngineLibraryPath(const std::string& sourceRoot);
} // namespace Quindel
