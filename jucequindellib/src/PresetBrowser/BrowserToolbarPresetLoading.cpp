// The toolbar's pending load: the reload delay, the wait for the manager's
// preparation and the load itself.
#include "PresetBrowser/BrowserToolbarPreset.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/ErrorMessageDialog.h"
#include "widgets/buttons/Button.h"

#include <boost/filesystem.hpp>

#include <fstream>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kCorruptedText = "Some critical files are corrupted. Please reinstall your plugin.";
constexpr std::int32_t kSecondSlot = 2;
} // namespace

// Notes what to load without reading the file. Each call replaces the path and restarts the delay,
// so steps at 0, 100 and 200 ms lead to one load, of the third preset, at about 350 ms.
void BrowserToolbarPreset::StartReloadTimer()
{
    PresetDatabase& database = Controller().GetPresetDatabase();
    mPendingPath = database.mCurrentPresetPath;
    mPendingSlot = 0;
    mLoadPending = true;
    CSingleton<CLog>::GetInstance()->LogNotice(Ground::kPresetLog,
                                               "PreviousNextReloadTimer Selected : ", database.mCurrentPreset.mPack,
                                               ",", database.mCurrentPreset.mName);
    if (mPresetButton != nullptr)
    {
        // Shows the chosen name at once, ahead of the load.
        mPresetButton->SetText(database.mCurrentPreset.mName);
        mPresetButton->repaint();
    }
    stopTimer();
    startTimer(kReloadDelayMs);
}

// Moves a request through two stages: mLoadPending means the file is still to be read,
// mAwaitingLoad that the read preset waits for the manager. It is run by the timer and also called
// directly by NewPresetToLoad and ResetSlot.
void BrowserToolbarPreset::timerCallback()
{
    // Makes each tick a single shot; PreloadDone starts the timer again if it has to wait.
    stopTimer();
    SwitchStepButtonsOff();
    ReportMissingSqlite();
    if (mLoadPending)
    {
        // Cleared so that later ticks go straight to the wait and do not read the file again.
        mLoadPending = false;
        if (!PreparePendingPreset())
            return;
        mAwaitingLoad = true;
    }
    if (!mAwaitingLoad || !PreloadDone())
        return;
    LoadPrepared();
}

void BrowserToolbarPreset::ReportMissingSqlite()
{
    // A hidden toolbar opens no dialog; visibilityChanged starts a tick that checks again once it
    // is shown.
    if (!isVisible() || Controller().GetPresetDatabase().GetDatabase().AreFunctionsLoaded())
        return;
    ErrorMessageDialog dialog(kCorruptedText, this);
    dialog.SetTitle(ErrorMessageDialog::kTitle);
    RunDialog(dialog);
}

std::string BrowserToolbarPreset::AbsolutePresetPath(const std::string& path)
{
    // An empty path stays empty, so callers can still tell that there is no file. With the folder
    // "/data", "Bass/Sub" becomes "/data/Bass/Sub", which lets relative and absolute forms be
    // compared.
    if (path.empty() || boost::filesystem::path(path).is_absolute())
        return path;
    return Controller().GetPresetDatabase().GetDatabaseFolder() + "/" + path;
}

bool BrowserToolbarPreset::PreparePendingPreset()
{
    if (!IsPendingLoad())
        mPresetManager->SetCurrentSlot(0);
    const std::string path = AbsolutePresetPath(mPendingPath);
    // The preset the manager holds now, whichever way it came.
    if (!path.empty() && path == AbsolutePresetPath(Controller().GetPresetFilePath(GetSlotPresetDataId(mPendingSlot))))
    {
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kPresetLog, "Preset already loaded : ", path);
        ClearPending();
        return false;
    }
    // The mode follows the current instrument, not mRunningInstrumentId; 1 lets a single meant for
    // slot 0 become a multi.
    StartLoadingPreset(mPendingSlot, path, GetCurrentInstrumentId() == kMultiInstrument ? 1 : 0);
    mPreloadTicks = 0;
    return true;
}

bool BrowserToolbarPreset::PreloadDone()
{
    // The first check comes without a wait, then one every 20 ms, so the limit of 600 is reached
    // after about 12 seconds. Giving up also returns true: the load then goes ahead although the
    // preset was not reported ready.
    ++mPreloadTicks;
    if (mPreloadTicks >= kMaximumPreloadTicks)
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kPresetLog, "Preload takes too much time to succeed");
        return true;
    }
    if (mPresetManager->IsPreparedPresetReady(mPendingData, mPendingSlot))
        return true;
    CSingleton<CLog>::GetInstance()->LogInfo(Ground::kPresetLog, "Waiting for preload to succeed");
    startTimer(kPreloadTickMs);
    return false;
}

void BrowserToolbarPreset::LoadPrepared()
{
    mPreloadTicks = 0;
    mPreloaded = true;
    // The same test on the same data chose the start signal in StartLoadingPreset, so start and
    // stop signals match.
    const bool multi = mPendingData.mId.mInstrumentId == kMultiInstrument;
    mPresetManager->LoadPreset(mPendingData, mPendingSlot);
    // The load started when the file was read; it ends here.
    if (multi)
        mStopLoadPresetMulti();
    else
        mStopLoadPreset();
    SetStepButtonsEnabled(true);
    if (mPresetManager->GetCurrentPresetData().mId.mMode != 0)
        mLoadPresetMulti();
    else
        mLoadPreset();
    RefreshNames();
    // Comes last because mAwaitingLoad has to stay set during LoadPreset; otherwise an
    // OnPresetChanged from within it would send the load signal a second time.
    ClearPending();
}

void BrowserToolbarPreset::ClearPending()
{
    mPendingData = PresetData();
    mPendingPath.clear();
    mPendingSlot = 0;
    mLoadPending = false;
    mAwaitingLoad = false;
}

void BrowserToolbarPreset::SwitchStepButtonsOff()
{
    // Null is allowed here because the timer also runs for a toolbar whose buttons were not found.
    for (Button* button : {mPreviousButton, mNextButton})
        if (button != nullptr)
            button->SetToggleState(false);
}

void BrowserToolbarPreset::SetStepButtonsEnabled(bool enabled)
{
    for (Button* button : {mPreviousButton, mNextButton})
        if (button != nullptr)
            button->setEnabled(enabled);
}

void BrowserToolbarPreset::StartLoadingPreset(std::int32_t slot, const std::string& path, std::int32_t mode)
{
    // Opened only to see whether the file can be read; it is closed again before
    // LoadPresetFromFile gets the path.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        mPendingData = PresetData();
        if (slot > 0)
        {
            // No readable file means the slot is to be emptied: the pending preset is a copy of
            // the current one without that slot. For slot 0 the pending data stays empty.
            mPendingData = mPresetManager->GetCurrentPresetData();
            PresetData::RemoveSlot(mPendingData, static_cast<unsigned>(slot));
        }
        return;
    }
    file.close();
    mPendingData = PresetData();
    LoadPresetFromFile(path, mPendingData, false);
    mPendingSlot = slot;
    // Taken before the conversions below, so it describes the file as read. A slot above 0
    // converts in every case, slot 0 only for a single in mode 1, which lands on slot 1.
    const bool single = mPendingData.mId.mInstrumentId != kMultiInstrument;
    if (slot > 0)
        PresetData::ConvertSingleToMulti(mPendingData, static_cast<unsigned>(slot), 1);
    else if (mode == 1 && single)
        PresetData::ConvertSingleToMulti(mPendingData, 1, 1);
    // Tests the data after the conversion, not the file's original kind.
    if (mPendingData.mId.mInstrumentId == kMultiInstrument)
        mStartLoadPresetMulti();
    else
        mStartLoadPreset();
    if (mode == 1)
    {
        const PresetData& current = mPresetManager->GetCurrentPresetData();
        const auto twoParts = [](const PresetData& data)
        {
            return data.mSlotPresets.size() == GetMultiSlotCount(kMultiInstrument) &&
                   data.GetInstrumentOnSlot(1) == data.GetInstrumentOnSlot(kSecondSlot);
        };
        // The signal is left out only when the current and the pending preset both have the full
        // slot count and the same instrument on slots 1 and 2.
        if (!twoParts(current) || !twoParts(mPendingData))
            mStartLoadingSingleOnAnotherInstrument();
    }
    SetStepButtonsEnabled(true);
}
} // namespace Quindel::JuceQuindelLib
