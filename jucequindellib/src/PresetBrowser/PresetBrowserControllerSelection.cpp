/*
 * Finds the current preset among the rows of mResults and moves the selection from there. The
 * current preset is known by pack and name, because its row number may change with each search.
 * StepResult locates it, steps one row, skips other instruments when a studio view asks for one,
 * and leaves the final choice to SelectResultFrom or SelectResultBackFrom. Those pass over rows
 * without a file and make the row they find current.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Preset/PresetLog.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
bool SameBankAndName(const PresetResult& result, const PresetDataId& id)
{
    return result.mPreset.mPack == id.mPack && result.mPreset.mName == id.mName;
}
} // namespace

// The hinted row is tried first, which spares the scan and keeps the right one of two rows with
// equal pack and name. A stale or negative hint is harmless, as the scan then returns the first
// match or -1.
std::int32_t PresetBrowserController::FindResultIndex(const PresetDataId& id, std::int32_t hint) const
{
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    if (hint >= 0 && static_cast<std::size_t>(hint) < results.size() &&
        SameBankAndName(results[static_cast<std::size_t>(hint)], id))
        return hint;
    for (std::size_t row = 0; row < results.size(); ++row)
        if (SameBankAndName(results[row], id))
            return static_cast<std::int32_t>(row);
    return -1;
}

std::int32_t PresetBrowserController::FindCurrentResultIndex() const
{
    return FindResultIndex(mPresetDatabase.mCurrentPreset, mPresetDatabase.mCurrentIndex);
}

// The search ends at the first row that has a file, even if that row has no instrument and so
// cannot become current. If only empty rows remain, the selection stays.
void PresetBrowserController::SelectResultFrom(std::int32_t index)
{
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    if (index < 0)
        return;
    for (auto row = static_cast<std::size_t>(index); row < results.size(); ++row)
        if (!results[row].mFilePath.empty())
        {
            if (results[row].mPreset.mInstrumentId != 0)
                mPresetDatabase.MakeCurrent(static_cast<std::int32_t>(row));
            return;
        }
}

// Mirrors SelectResultFrom downwards. An index past the end has to be refused here, because the
// first row read is the one at the index itself.
void PresetBrowserController::SelectResultBackFrom(std::int32_t index)
{
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    if (index < 0 || static_cast<std::size_t>(index) >= results.size())
        return;
    for (std::int32_t row = index; row >= 0; --row)
        if (!results[static_cast<std::size_t>(row)].mFilePath.empty())
        {
            if (results[static_cast<std::size_t>(row)].mPreset.mInstrumentId != 0)
                mPresetDatabase.MakeCurrent(row);
            return;
        }
}

// A result of 0 means that stepping is not bound to an instrument.
std::int32_t PresetBrowserController::StudioViewInstrument() const
{
    if (!mPlaylistMode || mStudioView == nullptr || mStudioView->GetSelectedPlaylist() != 0 ||
        !mStudioView->IsStudioView())
        return 0;
    return mStudioView->GetStudioViewInstrumentId();
}

std::int32_t PresetBrowserController::SelectNextResult()
{
    return StepResult(+1);
}

std::int32_t PresetBrowserController::SelectPreviousResult()
{
    return StepResult(-1);
}

std::int32_t PresetBrowserController::StepResult(std::int32_t step)
{
    const auto count = static_cast<std::int32_t>(mPresetDatabase.mResults.size());
    if (count == 0)
        return -1;
    const std::int32_t current = FindCurrentResultIndex();
    // The current preset is not among the rows, so there is nothing to step from and the selection
    // starts at the top.
    if (current < 0)
    {
        SelectResultFrom(0);
        return 0;
    }
    std::int32_t row = current + step;
    if (const std::int32_t instrument = StudioViewInstrument(); instrument != 0)
    {
        LogPreset(CLog::kError, step > 0 ? "Next" : "Previous", " Preset in Studio View with Instrument Id ",
                  instrument);
        // With step +1, current row 4 and a matching instrument next at row 7, rows 5 and 6 are
        // passed and row becomes 7.
        while (row >= 0 && row < count &&
               mPresetDatabase.mResults[static_cast<std::size_t>(row)].mPreset.mInstrumentId != instrument)
            row += step;
        if (row < 0 || row >= count)
        {
            // mStudioView cannot be null here, since StudioViewInstrument gives a nonzero id only
            // when a studio view is set.
            mStudioView->NextStudioInstrument();
            return 0;
        }
    }
    if (row < 0 || row >= count)
        return -1;
    if (step > 0)
        SelectResultFrom(row);
    else
        SelectResultBackFrom(row);
    // The stored index is returned and not row, because the selection may have passed over rows
    // without a file.
    return mPresetDatabase.mCurrentIndex;
}
} // namespace Quindel::JuceQuindelLib
