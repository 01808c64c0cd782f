#pragma once

#include "Conversion/ConvertedPreset.h"
#include "Conversion/IConverter.h"
#include "Log/CLog.h"
#include "platform/FloatingPoint.h"

#include <atomic>
#include <exception>
#include <ostream>
#include <string>

// The scan and convert jobs over a fixed list of converters, each called
// through its own class. One converter's failure is logged and the job goes on
// with the next, so that the presets already saved stay in the history.
namespace Quindel::ConversionJobs
{
// Sets the finished flag when the job's scope is left, however it is left.
class FinishedGuard
{
public:
    explicit FinishedGuard(std::atomic<bool>& finished) : mFinished(finished) {}
    ~FinishedGuard() { mFinished.exchange(true); }
    FinishedGuard(const FinishedGuard&) = delete;
    FinishedGuard& operator=(const FinishedGuard&) = delete;

private:
    std::atomic<bool>& mFinished;
};

void LogJobFailure(const char* job, const std::string& product, const char* reason);

// Records that were to be converted but were not reached are failures.
template <typename TConverter>
void MarkUnfinishedAsFailed(TConverter& converter)
{
    const auto& presets = converter.GetPresets();
    for (std::size_t index = 0; index < presets.size(); ++index)
    {
        if (presets[index].mSelected && presets[index].mStatus == kStatusNotConverted)
            converter.SetPresetStatus(index, kStatusFailed);
    }
}

template <typename TConverter>
void ScanOne(TConverter& converter)
{
    try
    {
        converter.Scan();
    }
    catch (const std::exception& error)
    {
        LogJobFailure("scan", converter.GetOldProductName(), error.what());
    }
    catch (...)
    {
        LogJobFailure("scan", converter.GetOldProductName(), "unknown error");
    }
}

template <typename TConverter>
void ConvertOne(TConverter& converter)
{
    if (!converter.GetInstrumentEntry().mSelected)
        return;
    try
    {
        converter.Convert();
    }
    catch (const std::exception& error)
    {
        LogJobFailure("convert", converter.GetOldProductName(), error.what());
        MarkUnfinishedAsFailed(converter);
    }
    catch (...)
    {
        LogJobFailure("convert", converter.GetOldProductName(), "unknown error");
        MarkUnfinishedAsFailed(converter);
    }
}

// Scans every converter in order; after each one, a stop skips the rest.
template <typename... TConverters>
void ScanAll(std::atomic<bool>& finished, const std::atomic<bool>& stopRequested, TConverters&... converters)
{
    finished.exchange(false);
    FinishedGuard guard(finished);
    if (stopRequested.load())
        return;
    (void)((ScanOne(converters), !stopRequested.load()) && ...);
}

// Converts the ticked converters in order with denormals flushed; a stop
// before a converter skips the rest. writeHistory runs last, also after a stop.
// Afterwards the thread keeps denormals again, as a thread does by default,
// whatever its control was when the job started.
template <typename TWriteHistory, typename... TConverters>
void ConvertAll(std::atomic<bool>& finished, const std::atomic<bool>& stopRequested, TWriteHistory&& writeHistory,
                TConverters&... converters)
{
    finished.exchange(false);
    FinishedGuard guard(finished);
    {
        const Platform::ScopedFlushDenormals flushDenormals(Platform::ScopedFlushDenormals::OnExit::kDefaultDenormals);
        (void)((!stopRequested.load() && (ConvertOne(converters), true)) && ...);
    }
    writeHistory();
}

// The sum of one count (e.g. &IConverter::GetFailedCount) over the converters.
template <typename... TConverters>
int SumCounts(int (IConverter::*count)() const, const TConverters&... converters)
{
    return (0 + ... + (converters.*count)());
}

// "Not converted", "Success" (converted, also under a changed name) or "Failure".
const char* GetStatusText(std::int32_t status);

// One converter's report: a rule of 42 "-", one line per found preset, a rule.
template <typename TConverter>
void WriteReport(std::ostream& out, const TConverter& converter)
{
    const std::string rule(42, '-');
    out << rule << std::endl;
    for (const ConvertedPreset& preset : converter.GetPresets())
    {
        out << "- " << preset.mBank << " :: " << preset.mType << " :: " << preset.mName
            << " :: " << GetStatusText(preset.mStatus) << std::endl;
    }
    out << rule << std::endl;
}
} // namespace Quindel::ConversionJobs
