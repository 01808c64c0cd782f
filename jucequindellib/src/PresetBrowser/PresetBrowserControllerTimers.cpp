/*
 * Joins timed work on the message side to the results: delayed selection and the watch over index
 * updates. Stepping through presets moves only mPendingIndex and restarts the selection timer,
 * whose callback then applies the last choice. The update timer collects a finished background
 * task, shows batches announced by mResultsChanged, or notices through the status table that
 * another process changed the index. DropTables stands apart and rebuilds the database tables.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/IResultsPanel.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kSelectionDelayMs = 1000;

// In the order they are dropped.
constexpr std::array<const char*, 10> kDropOrder{
    "Preset_Characteristics", "Characteristics", "Preset_Id", "Instruments", "Packs",
    "Sound_Designers",        "Types",           "Status",    "Playlists",   "Preset_Playlists"};
} // namespace

void PresetBrowserController::timerCallback(int timerId)
{
    if (timerId == kSelectionTimer)
    {
        const std::int32_t index = mPresetDatabase.ApplyPendingSelection();
        if (mBrowser != nullptr && index >= 0)
        {
            mBrowser->SelectResult(index);
            mBrowser->MarkRow(-1);
        }
        // The timer would fire again and again, so it is stopped after one selection.
        stopTimer(kSelectionTimer);
        return;
    }
    if (timerId != kUpdateTimer)
        return;
    // valid() is asked first, because waiting on a future without a task is undefined. The short
    // wait only polls, and after get() the future is no longer valid, so a finished task is
    // collected once.
    if (mUpdateTask.valid() && mUpdateTask.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
    {
        CollectBackgroundUpdate();
        startTimer(kUpdateTimer, kWatchIntervalMs);
    }
    else if (mResultsChanged)
    {
        RefreshResults();
        // Reset only after the refresh: the indexing thread may be waiting for this flag before it
        // starts the next folder, and would otherwise write while the lists are being read.
        mResultsChanged = false;
        TellBrowserResultsChanged();
    }
    else if (!mUpdateTask.valid() && UpdateCounterMoved())
    {
        RefreshResults();
        TellBrowserResultsChanged();
    }
}

void PresetBrowserController::CollectBackgroundUpdate()
{
    mUpdateTask.get();
    RefreshResults();
    mResultsChanged = false;
    TellBrowserResultsChanged();
}

void PresetBrowserController::TellBrowserResultsChanged()
{
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(true);
}

bool PresetBrowserController::UpdateCounterMoved()
{
    StatusRow row;
    // A nonzero result means the status could not be read, which counts as no change and keeps the
    // last known row.
    if (mPresetDatabase.ReadStatus("UpdateCounter", row.mValue, row.mTimestamp) != 0)
        return false;
    // The release writes "0" again: only the time tells a whole update that
    // ended between two polls.
    if (row.mValue == mLastUpdateCounter.mValue && row.mTimestamp == mLastUpdateCounter.mTimestamp)
        return false;
    mLastUpdateCounter = row;
    return true;
}

// Moves the pending mark and returns the name there without loading the preset. Steps made before
// the timer fires add up, because a pending index takes precedence over the current one.
std::string PresetBrowserController::GetPresetNameAtOffset(std::int32_t offset)
{
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    const auto count = static_cast<std::int64_t>(results.size());
    if (count == 0)
        return {};
    std::int64_t base = mPresetDatabase.mPendingIndex;
    if (base < 0)
        base = std::max<std::int32_t>(FindCurrentResultIndex(), 0);
    // Adding count wraps a step back from the top: with 10 rows, base 0 and offset -1 give 9. A
    // larger backward jump such as -11 leaves a negative remainder, which the next test turns into
    // an empty name.
    const std::int64_t row = (base + count + offset) % count;
    if (row < 0 || row >= count)
        return {};
    mPresetDatabase.mPendingIndex = static_cast<std::int32_t>(row);
    if (mBrowser != nullptr)
        mBrowser->MarkRow(static_cast<std::int32_t>(row));
    return results[static_cast<std::size_t>(row)].mPreset.mName;
}

void PresetBrowserController::SelectPresetAtOffset(std::int32_t offset)
{
    GetPresetNameAtOffset(offset);
    // Starting the timer again resets its countdown, so quick steps load just the preset on which
    // the user comes to rest.
    startTimer(kSelectionTimer, kSelectionDelayMs);
}

std::string PresetBrowserController::SetPendingSelection(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mPresetDatabase.mResults.size())
        return {};
    mPresetDatabase.mPendingIndex = index;
    startTimer(kSelectionTimer, kSelectionDelayMs);
    return mPresetDatabase.mResults[static_cast<std::size_t>(index)].mPreset.mName;
}

// The lock spans the drops and the creation, so that no other thread meets a database with half
// its tables. New tables are made only when the count shows that none is left.
void PresetBrowserController::DropTables()
{
    Database& database = mPresetDatabase.GetDatabase();
    const auto lock = database.Lock();
    for (const char* table : kDropOrder)
        database.execute(std::string("DROP TABLE ") + table);
    if (database.QueryInt(kTableCountQuery) == 0)
        mPresetDatabase.CreateTables();
}
} // namespace Quindel::JuceQuindelLib
