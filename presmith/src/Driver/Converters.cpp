#include "Driver/Converters.h"

#include "Conversion/ConversionHistory.h"
#include "Driver/ConversionJobs.h"
#include "Ground/FileSyncBatch.h"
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
    LoadConversionHistory(GetResourcesFolder());
}

void Converters::ScanAll()
{
    ForEachConverter([this](auto&... converters)
                     { ConversionJobs::ScanAll(mFinished, mStopRequested, converters...); });
}

void Converters::ConvertAll()
{
    // The converted presets are new files: they are synced together, once,
    // before the history names them. Until then the history's records of
    // them are kept beside what it held before.
    JuceQuindelLib::Ground::FileSyncBatch batch;
    const ConversionHistory::Entries before = ConversionHistory::GetInstance()->GetEntries();
    ForEachConverter(
        [this, &batch, &before](auto&... converters)
        {
            ConversionJobs::ConvertAll(
                mFinished, mStopRequested, [&batch, &before] { WriteHistory(batch, before); }, converters...);
        });
}

std::thread Converters::Start(void (Converters::*job)())
{
    mFinished.store(false);
    return std::thread([this, job] { (this->*job)(); });
}

void Converters::WriteHistory(JuceQuindelLib::Ground::FileSyncBatch& batch, const ConversionHistory::Entries& before)
{
    // Neither the file nor the table may name presets that a crash can still
    // take: a later run of this driver would write them into the file.
    if (!batch.Sync())
    {
        ConversionHistory::GetInstance()->SetEntries(before);
        CSingleton<CLog>::GetInstance()->LogError(
            "preset", "Failed to sync the converted presets, the conversion history is left as it was");
        return;
    }
    try
    {
        SaveConversionHistory(GetResourcesFolder());
    }
    catch (const std::exception& error)
    {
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
