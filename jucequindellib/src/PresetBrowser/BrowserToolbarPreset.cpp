/*
 * Builds the toolbar from its XML node, wires its buttons and named slots, and turns button steps,
 * slot calls and manager notifications into pending loads or refreshed names. Requests fill the
 * shared pending fields and mLoadPending; timerCallback uses them up, either at once or after a
 * delay. Notifications go the other way, from the manager's current preset to the panel, the
 * button texts and the signals. Construction, UpdateAfterChildrenLoading and InitAfterAllGUILoaded
 * have to run in that order, and until the last one has found the panel, steps and list changes
 * have no effect.
 */
#include "PresetBrowser/BrowserToolbarPreset.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/PresetSavePopup.h"
#include "PresetBrowser/Components/SlotCircles.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/Loaders/PresetPopupMenu.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kExtension = "extension";
constexpr const char* kPopupItemHeight = "popup-item-height";
// The toolbar needs a Button child under each of the next five names; if one is absent, none of
// them is wired.
constexpr const char* kTypeButton = "Toolbar_Preset_Type";
constexpr const char* kPresetButton = "Toolbar_Preset_Preset";
constexpr const char* kSettingsButton = "Toolbar_Settings_Button";
constexpr const char* kPreviousButton = "Toolbar_Preset_Previous";
constexpr const char* kNextButton = "Toolbar_Preset_Next";
constexpr const char* kLibraryButton = "Toolbar_Preset_Lib";
// This name and the next are searched from the root component, not from the toolbar, and
// InitAfterAllGUILoaded throws if either is not found.
constexpr const char* kBrowserName = "Smart_preset_browser";
constexpr const char* kSavePopupName = "PresetSavePopup";
constexpr const char* kBrowserToolbarPresetAllTypes = "ALL TYPES";
constexpr const char* kStudioViewText = "Studio View";
// The glyph of the studio view in the icon font.
constexpr juce::juce_wchar kStudioViewGlyph = 0xE96F;
// The slot marks are a fifth of the preset button's height.
constexpr float kSlotCircleFraction = 5.0f;
} // namespace

BrowserToolbarPreset::BrowserToolbarPreset(const std::string& name, IPresetManager* presetManager,
                                           const std::string& extension, std::int32_t slot)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager), mSlot(slot),
      mRunningInstrumentId(GetCurrentInstrumentId()), mExtension(extension)
{
    RegisterSignalsAndSlots();
    // Without a manager the signals and slots are still registered, but no notifications arrive
    // and mTypeMenu stays null.
    if (mPresetManager == nullptr)
        return;
    mPresetManager->AddListener(this);
    mTypeMenu = std::make_unique<PresetPopupMenu>(*mPresetManager, PresetPopupMenu::kAllModes);
}

BrowserToolbarPreset::~BrowserToolbarPreset()
{
    // Members are destroyed before the Timer base, and timerCallback uses them, so the timer has
    // to stop first.
    stopTimer();
    // Listeners are added only when all five buttons were found, so the same test guards their
    // removal. With a button missing, the error is logged once more here.
    if (IsMandatoryButtonsDefined())
        for (Button* button : {mTypeButton, mPresetButton, mSettingsButton, mPreviousButton, mNextButton})
            button->RemoveListener(this);
    if (mPresetManager != nullptr)
        mPresetManager->RemoveListener(this);
}

std::unique_ptr<BrowserToolbarPreset> BrowserToolbarPreset::Create(const Ground::XmlNode& node, const std::string& name,
                                                                   IPresetManager* presetManager,
                                                                   const UIBuildContext& context, UIBuilder* builder)
{
    // The result is dropped: the call is there for its check, so that a manager without a
    // controller fails before a toolbar is built.
    GetBrowserController(presetManager);
    const AttributeReader reader(node, context, node.name(), AttributeReader::OwnAttributesOnly{});
    const std::string extension = reader.Has(kExtension) ? reader.ReplacedText(kExtension) : std::string();
    auto toolbar = std::make_unique<BrowserToolbarPreset>(name, presetManager, extension, context.mBuilderValue);
    // Still in pixels at this point. UpdateAfterChildrenLoading divides it by the toolbar's
    // height, so 24 on a toolbar 48 high becomes 0.5. Without the attribute it keeps the member's
    // default of 0.
    toolbar->mPopupItemHeight = reader.TruncatedOr(kPopupItemHeight, toolbar->mPopupItemHeight, Ground::kPixelRange);
    toolbar->mBuilder = builder;
    toolbar->mRoot = context.mRoot;
    toolbar->mResolutions = context.mResolutions;
    toolbar->mCurrentResolution = context.mCurrentResolution;
    return toolbar;
}

// Signals are bound to the members that fire them, slots to lambdas that capture this. The strings
// are the names that connections use, so renaming one breaks whatever connects to it.
void BrowserToolbarPreset::RegisterSignalsAndSlots()
{
    RegisterSignal("LoadPreset", kSignalVoid, &mLoadPreset);
    RegisterSignal("LoadPresetMulti", kSignalVoid, &mLoadPresetMulti);
    RegisterSignal("StartLoadingSingleTonariumOnAnotherInstrument", kSignalVoid,
                   &mStartLoadingSingleOnAnotherInstrument);
    RegisterSignal("ChangeCurrentPresetName", kSignalString, &mChangeCurrentPresetName);
    RegisterSignal("ChangeCurrentPresetMultiName", kSignalString, &mChangeCurrentPresetMultiName);
    RegisterSignal("ChangeCurrentInstrumentName", kSignalString, &mChangeCurrentInstrumentName);
    RegisterSignal("StartLoadPresetMulti", kSignalVoid, &mStartLoadPresetMulti);
    RegisterSignal("StopLoadPresetMulti", kSignalVoid, &mStopLoadPresetMulti);
    RegisterSignal("StartLoadPreset", kSignalVoid, &mStartLoadPreset);
    RegisterSignal("StopLoadPreset", kSignalVoid, &mStopLoadPreset);
    RegisterSignal("SlotX_PresetNameChanged", kSignalStringInt, &mSlotPresetNameChanged);
    RegisterSignal("SlotX_InstrumentNameChanged", kSignalStringInt, &mSlotInstrumentNameChanged);
    RegisterSignal("OpenAudioSettings", kSignalVoid, &mOpenAudioSettings);
    RegisterSignal("OpenAbout", kSignalVoid, &mOpenAbout);

    // UpdateAfterChildrenLoading connects to this slot and the next by name; a name changed here
    // alone makes ConnectStep throw.
    RegisterSlot("GetNext", kSignalDouble, Slot<void(double)>([this](double value) { Step(value, true); }));
    RegisterSlot("GetPrevious", kSignalDouble, Slot<void(double)>([this](double value) { Step(value, false); }));
    RegisterSlot("NewPresetToLoad", kSignalStringInt,
                 Slot<void(const std::string&, int)>([this](const std::string& path, int slot)
                                                     { NewPresetToLoad(path, slot); }));
    RegisterSlot("ConvertSingleToMulti", kSignalVoid, Slot<void()>([this] { mPresetManager->ConvertSingleToMulti(); }));
    RegisterSlot("ConvertSingleToMultiUsingSlots", kSignalVoid,
                 Slot<void()>([this] { ConvertSingleToMultiUsingSlots(); }));
    RegisterSlot("ResultListChanged", kSignalVoid, Slot<void()>([this] { ResultListChanged(); }));
    RegisterSlot("ResetSlot", kSignalInt, Slot<void(int)>([this](int slot) { ResetSlot(slot); }));
    // SaveSlot and SaveAs both ask for a save under a new identity; they differ only in the slot,
    // which is 0 for SaveAs.
    RegisterSlot("SaveSlot", kSignalInt, Slot<void(int)>([this](int slot) { SavePreset(true, slot); }));
    RegisterSlot("SaveAs", kSignalVoid, Slot<void()>([this] { SavePreset(true, 0); }));
    RegisterSlot("SetSlotEdited", kSignalInt,
                 Slot<void(int)>([this](int slot) { mPresetManager->SetCurrentSlot(static_cast<unsigned>(slot)); }));
    // Zero and negative values both switch the audio settings off.
    RegisterSlot("SetAudioSettingsEnabled", kSignalInt,
                 Slot<void(int)>([this](int value) { mAudioSettingsEnabled = value > 0; }));
    RegisterSlot(
        "SetPresetName", kSignalStringInt,
        Slot<void(const std::string&, int)>([this](const std::string& name, int slot)
                                            { mPresetManager->SetSlotPresetName(name, static_cast<unsigned>(slot)); }));
}

void BrowserToolbarPreset::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // A child with the right name that is not a Button also gives null and so counts as missing.
    const auto find = [this](const char* name) { return dynamic_cast<Button*>(GetChild(name, true)); };
    mTypeButton = find(kTypeButton);
    mPresetButton = find(kPresetButton);
    mSettingsButton = find(kSettingsButton);
    mPreviousButton = find(kPreviousButton);
    mNextButton = find(kNextButton);
    // Returning here leaves the toolbar without listeners, step connections and menu icons, and
    // mPopupItemHeight stays in pixels.
    if (!IsMandatoryButtonsDefined())
        return;
    // Steps arrive through the ParameterValueChanged signal and not as clicks, which is why
    // onSmartComponentClicked has no branch for these two buttons.
    ConnectStep(mNextButton, "GetNext", "Next");
    ConnectStep(mPreviousButton, "GetPrevious", "Previous");
    for (Button* button : {mTypeButton, mPresetButton, mSettingsButton, mPreviousButton, mNextButton})
        button->AddListener(this);
    mTypeButton->SetText(kBrowserToolbarPresetAllTypes);
    // The item height follows the toolbar's height from here on.
    if (getHeight() > 0)
        mPopupItemHeight /= getHeight();
    LoadMenuIcons();
    // The instrument is read once, here, so SetRunningInstrumentId has to be called before the
    // children are loaded to change the layout.
    if (HasAllMenuIcons() && mRunningInstrumentId == kMultiInstrument)
        LayoutForStudioView();
}

void BrowserToolbarPreset::ConnectStep(SmartComponent* button, const char* slot, const char* buttonName)
{
    if (!SignalConnector(button, this).Connect("ParameterValueChanged", slot))
        throw CException(std::string("Cannot connect signal ParameterValueChanged from ButtonControlled ") +
                             buttonName + " to slot " + slot + " from BrowserToolbarPreset",
                         "BrowserToolbarPreset::UpdateAfterChildrenLoading", __LINE__);
}

void BrowserToolbarPreset::LayoutForStudioView()
{
    // The preset button's x is the distance the other three move left: with it at 120, a button at
    // 300 goes to 180. The preset button itself stays where it is, greyed and disabled.
    const int offset = mPresetButton->getX();
    for (Button* button : {mTypeButton, mPreviousButton, mNextButton})
        button->setTopLeftPosition(button->getX() - offset, button->getY());
    mPresetButton->setEnabled(false);
    mPresetButton->SetTextColour(juce::Colours::grey);
    // The library button is optional, unlike the five mandatory ones: when it is not found, its
    // icon and text are simply left out.
    if (auto* library = dynamic_cast<Button*>(GetChild(kLibraryButton, true)))
    {
        library->SetIconText(juce::String::charToString(kStudioViewGlyph).toStdString());
        library->SetText(kStudioViewText);
    }
}

bool BrowserToolbarPreset::IsMandatoryButtonsDefined() const
{
    if (mTypeButton != nullptr && mPresetButton != nullptr && mSettingsButton != nullptr &&
        mPreviousButton != nullptr && mNextButton != nullptr)
        return true;
    CSingleton<CLog>::GetInstance()->LogError("internal", "Missing mandatory button in toolbar. ", __FILE__, ":",
                                              __LINE__, " [ ", __PRETTY_FUNCTION__, " ] ");
    return false;
}

void BrowserToolbarPreset::InitAfterAllGUILoaded(SmartComponent* root)
{
    // A null root leaves browser null, so the check below throws before root is used to look up
    // the popup.
    SmartComponent* browser = root != nullptr ? root->GetChild(kBrowserName, true) : nullptr;
    // The cast only checks that the component is a results panel. The component itself is stored,
    // because the SafePointer becomes null when that component is deleted.
    mBrowserComponent = dynamic_cast<IResultsPanel*>(browser) != nullptr ? browser : nullptr;
    if (Browser() == nullptr)
        throw std::runtime_error("Mandatory component preset browser not found in BrowserToolbarPreset");
    Controller().SetFactoryPresetsEditable(mPresetManager->CanSaveFactoryPresets());
    mSavePopup = dynamic_cast<PresetSavePopup*>(root->GetChild(kSavePopupName, true));
    if (mSavePopup == nullptr)
        throw std::runtime_error("Mandatory component preset save popup not found in BrowserToolbarPreset");
    // List changes reported before the panel was found were ignored, so the current preset is
    // shown now.
    OnPresetListChanged();
}

// The popup receives this toolbar as its listener; a confirmed identity comes back through
// OnPresetConfirmed, which saves under it.
void BrowserToolbarPreset::OpenSavePopup(const PresetDataId& id)
{
    mSavePopup->SetPreset(id, this);
    mSavePopup->OpenComponent("");
}

// The cast is repeated on each call instead of keeping an interface pointer, which would dangle
// once the panel is deleted. Callers have to test for null.
IResultsPanel* BrowserToolbarPreset::Browser() const
{
    return dynamic_cast<IResultsPanel*>(mBrowserComponent.getComponent());
}

PresetBrowserController& BrowserToolbarPreset::Controller() const
{
    return GetPresetBrowserController(*mPresetManager);
}

void BrowserToolbarPreset::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == mPresetButton)
        ShowPresetMenu();
    else if (component == mTypeButton)
        ShowTypeMenu();
    else if (component == mSettingsButton)
        ShowSettingsMenu();
}

void BrowserToolbarPreset::visibilityChanged()
{
    SmartComponent::visibilityChanged();
    // With nothing pending, the tick after 1000 ms only resets the step buttons and checks the
    // database functions. If the timer is already running, it restarts with this longer interval.
    if (isVisible())
        startTimer(kVisibilityReloadMs);
}

void BrowserToolbarPreset::PaintOverChildrenContent(juce::Graphics& g)
{
    if (mRunningInstrumentId != kMultiInstrument || mPresetButton == nullptr || mPresetManager == nullptr)
        return;
    // The button's bounds are converted to toolbar coordinates, since painting happens in the
    // toolbar's space.
    const juce::Rectangle<float> button = getLocalArea(mPresetButton, mPresetButton->getLocalBounds()).toFloat();
    // A button 40 high, with its right edge at 200 and its centre at y 20, gives a diameter of 8
    // and a first mark at x 192, y 16.
    const float diameter = button.getHeight() / kSlotCircleFraction;
    g.setColour(mPresetButton->GetInactiveTextColour());
    DrawSlotCircles(g, button.getRight() - diameter, button.getCentreY() - diameter / 2.0f, diameter,
                    mPresetManager->GetCurrentPresetData().mId.mMode != 0);
}

void BrowserToolbarPreset::OnPresetListChanged()
{
    if (Browser() != nullptr)
        OnPresetChanged();
}

// Brings the panel, the signals and the button text in line with the manager's current preset.
// mLoadPending holds back the panel update and mAwaitingLoad the load signals, while the names are
// refreshed in either case.
void BrowserToolbarPreset::OnPresetChanged()
{
    const PresetData& current = mPresetManager->GetCurrentPresetData();
    // A step waiting for its delay has already moved the panel on.
    if (!mLoadPending && Browser() != nullptr)
    {
        // For a multi with mode 0 and filled slot presets, the panel is pointed at the first part
        // and not at the multi itself. With an empty list the current identity is used, so front()
        // is never called on an empty vector.
        const bool multiOfParts =
            current.mId.mInstrumentId == kMultiInstrument && current.mId.mMode == 0 && !current.mSlotPresets.empty();
        Browser()->ShowCurrentPreset(multiOfParts ? current.mSlotPresets.front() : current.mId);
    }
    // A load of this toolbar's own announces itself when it ends.
    if (!mAwaitingLoad)
    {
        if (current.mId.mMode != 0)
            mLoadPresetMulti();
        else
            mLoadPreset();
    }
    RefreshNames();
    if (mPresetButton != nullptr)
    {
        // Has to follow RefreshNames, which puts the bare name on the same button; this adds the
        // preset type name.
        mPresetButton->SetText(current.mId.mName + mPresetManager->GetPresetTypeName());
        mPresetButton->repaint();
    }
    setEnabled(true);
}

void BrowserToolbarPreset::OnSlotChanged(const PresetDataId& id, bool isSlot)
{
    if (mPresetButton == nullptr)
        return;
    // For a change within a slot the button keeps the name of the whole current preset; otherwise
    // it takes the name from the given identity.
    const std::string text =
        (isSlot ? mPresetManager->GetCurrentPresetData().mId.mName : id.mName) + mPresetManager->GetPresetTypeName();
    if (mPresetButton->GetText() == text)
        return;
    mPresetButton->SetText(text);
    mPresetButton->repaint();
}

PresetDataId BrowserToolbarPreset::GetSlotPresetDataId(std::int32_t slot)
{
    // Slots count from 1 and the vector from 0: with two slot presets, slot 2 gives element 1,
    // while slots 0 and 3 fall through to the current preset's identity.
    const std::vector<PresetDataId>& slots = mPresetManager->GetCurrentPresetData().mSlotPresets;
    if (slot > 0 && static_cast<std::size_t>(slot) <= slots.size())
        return slots[static_cast<std::size_t>(slot - 1)];
    return mPresetManager->GetCurrentPresetData().mId;
}

void BrowserToolbarPreset::Step(double value, bool next)
{
    // Only a value above zero counts as a step.
    if (value <= 0.0)
        return;
    CSingleton<CLog>::GetInstance()->LogNotice(Ground::kPresetLog,
                                               next ? "Load Next Preset - val:" : "Load Previous Preset - val:", value);
    // The panel steps, so that its list and footer follow the toolbar.
    if (Browser() == nullptr || !(next ? Browser()->SelectNext() : Browser()->SelectPrevious()))
        return;
    // The path to load is taken from the controller's database, so the panel has to have moved
    // before this call. When it could not move, no load is scheduled.
    StartReloadTimer();
}

void BrowserToolbarPreset::NewPresetToLoad(const std::string& path, int slot)
{
    // Slot 0 addresses the whole preset, so only a toolbar whose own slot is 0 may load there.
    if (slot == 0 && mSlot != 0)
    {
        CSingleton<CLog>::GetInstance()->LogWarning(
            Ground::kPresetLog, "Cannot load a preset on slot 0 in other toolbar than the main ones");
        return;
    }
    if (mPresetManager->IsInfoEditInProgress())
    {
        CSingleton<CLog>::GetInstance()->LogWarning(
            Ground::kPresetLog, "Do not load the preset when we changed its info through the info panel");
        return;
    }
    // Emptying the old data makes IsPendingLoad false, so PreparePendingPreset treats this as a
    // fresh request and sets the manager to slot 0.
    mPendingData = PresetData();
    mPendingPath = path;
    mPendingSlot = slot;
    mLoadPending = true;
    // Called directly, so the file is read without the delay that steps have. The timer starts
    // only if the prepared preset is not ready at the first check.
    timerCallback();
}

void BrowserToolbarPreset::ConvertSingleToMultiUsingSlots()
{
    if (IsPendingLoad())
    {
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kPresetLog, "Cannot convert to multi during a preset load");
        return;
    }
    mPresetManager->ConvertSingleOnSlot1ToMulti();
    // The converted preset is no longer the single the database had as current, so both its
    // identity and its path are cleared.
    Controller().GetPresetDatabase().mCurrentPreset = PresetDataId();
    Controller().GetPresetDatabase().mCurrentPresetPath.clear();
}

bool BrowserToolbarPreset::IsPendingLoad() const
{
    // Looks at the pending data, not at the two flags: a request that holds only a path gives
    // false until StartLoadingPreset has read a name and a pack from the file.
    return !mPendingData.mId.mName.empty() && !mPendingData.mId.mPack.empty();
}

void BrowserToolbarPreset::ResetSlot(int slot)
{
    mPendingData = PresetData();
    // The empty path is what makes this a reset. It skips the already-loaded check, and
    // StartLoadingPreset finds no file to open, so for a slot above 0 it prepares the current
    // preset with that slot removed.
    mPendingPath.clear();
    mPendingSlot = slot;
    mLoadPending = true;
    timerCallback();
}

void BrowserToolbarPreset::ResultListChanged()
{
    if (mTypeButton == nullptr)
        return;
    mTypeButton->SetText(GetTypeButtonText());
    mTypeButton->repaint();
}

void BrowserToolbarPreset::RefreshNames()
{
    PresetData& current = mPresetManager->GetCurrentPresetData();
    // The signals carry the name with the preset type name added, while the button below gets the
    // name alone.
    const std::string text = current.mId.mName + mPresetManager->GetPresetTypeName();
    if (current.mId.mMode != 0)
        mChangeCurrentPresetMultiName(text);
    else
        mChangeCurrentPresetName(text);
    if (mPresetButton != nullptr)
    {
        mPresetButton->SetText(current.mId.mName);
        mPresetButton->repaint();
    }
    // Only a preset with a mode other than 0 announces its parts.
    if (current.mId.mMode == 0)
        return;
    for (std::size_t i = 0; i < current.mSlotPresets.size(); ++i)
    {
        const PresetDataId& child = current.mSlotPresets[i];
        // The index sent counts from 0, so the first part goes out as 0, whereas
        // GetSlotPresetDataId calls the same part slot 1.
        mSlotPresetNameChanged(child.mName, static_cast<int>(i));
        mSlotInstrumentNameChanged(GetInstrumentDisplayName(child.mInstrumentId), static_cast<int>(i));
    }
}
} // namespace Quindel::JuceQuindelLib
