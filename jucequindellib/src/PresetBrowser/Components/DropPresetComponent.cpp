/*
 * Makes one preset slot a drop target and signals the dropped preset's file path with the slot
 * number. The drag callbacks all go through FindDroppableResult, which reads the row afresh from
 * the drag source and the controller's current results, so a result list that changes during a
 * drag also changes what is accepted. Apart from that, a timer fades the drag colour after
 * StartDraggingPreset. An accepted enter, exit or drop stops this timer before it sets its own
 * colour, else a later step would paint over it.
 */
#include "PresetBrowser/Components/DropPresetComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TextConstants.h"
#include "Log/CLog.h"
#include "LookAndFeel/AColour.h"
#include "Preset/IPresetManager.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "core/CException.h"
#include "core/CSingleton.h"
#include "core/RuntimeConversions.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kDropPresetComponentCreateLocation = "Quindel::JuceQuindelLib::DropPresetComponent::Create";
constexpr const char* kSlot = "slot";
constexpr const char* kDragColour = "fg_drag_color";
} // namespace

DropPresetComponent::DropPresetComponent(const std::string& name, int slot, IPresetManager& presetManager)
    : SmartComponent(name), mPresetManager(presetManager), mSlot(slot)
{
    RegisterSignal("SlotToLoad", kSignalStringInt, &mSlotToLoad);
    RegisterSlot("StartDraggingPreset", kSignalInt, Slot<void(int)>([this](int isMulti) { StartFlash(isMulti); }));
}

DropPresetComponent::~DropPresetComponent()
{
    // Stopped while the object is still whole, so that no step runs on a component that is being
    // destroyed.
    stopTimer();
}

std::unique_ptr<DropPresetComponent> DropPresetComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                                                 IPresetManager* presetManager,
                                                                 const UIBuildContext& context)
{
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    const AttributeReader reader(node, context, Ground::NameOf(node));
    // The slot is the element's own; only the colour falls back on the style.
    const Ground::XmlAttribute* slot = GetAttribute(kSlot, &node, nullptr);
    // Without the attribute the zone serves slot 0, the one that also takes multi presets.
    const int slotIndex = slot == nullptr ? 0
                                          : ReadInt32(Ground::ReplaceConstantsInAttribute(
                                                Ground::ValueOf(*slot), kSlot, name, context.mTextConstants, "0"));
    auto component = std::make_unique<DropPresetComponent>(name, slotIndex, *presetManager);
    if (reader.Has(kDragColour))
    {
        const std::string constantName = reader.Text(kDragColour);
        const auto constant = context.mTextConstants.find(constantName);
        if (constant == context.mTextConstants.end())
            throw CException("Color constant is missing : " + constantName, kDropPresetComponentCreateLocation,
                             __LINE__);
        // The constant's text can itself refer to constants, so these are replaced before it is
        // read as a colour.
        component->SetDragColour(AColour::ColourFromHexString(Ground::ReplaceConstantsInAttribute(
            constant->second, kDragColour, name, context.mTextConstants, std::string())));
    }
    return component;
}

void DropPresetComponent::UpdateAfterChildrenLoading()
{
    mNormalColour = GetBackgroundColour();
}

void DropPresetComponent::StartFlash(int isMulti)
{
    if (mSlot != 0 && isMulti == 1)
        return;
    // A new drag restarts the fade at full strength, even while an earlier one is still running.
    mFlashStepsLeft = kFlashSteps;
    startTimer(kFirstFlashDelayMs);
}

void DropPresetComponent::timerCallback()
{
    // Each step arms the timer again itself, so the first delay can be 10 ms and the later ones
    // 100 ms. The chain ends with the call that finds no steps left.
    stopTimer();
    if (mFlashStepsLeft <= 0)
        return;
    // Steps 10, 9 and so on down to 1 multiply the alpha by 1.0, 0.9 and so on down to 0.1.
    ShowColour(mDragColour.withMultipliedAlpha(static_cast<float>(mFlashStepsLeft) * 0.1f));
    --mFlashStepsLeft;
    startTimer(kFlashStepMs);
}

void DropPresetComponent::ShowColour(juce::Colour colour)
{
    SetBackgroundColour(colour);
    repaint();
}

PresetBrowserController* DropPresetComponent::FindController()
{
    // A missing controller becomes a plain refusal here, so that the exception doesn't escape into
    // the drag handling that calls this component.
    try
    {
        return &GetPresetBrowserController(mPresetManager);
    }
    catch (const std::runtime_error& error)
    {
        CSingleton<CLog>::GetInstance()->LogWarning("gui", "drop on slot ", mSlot, " refused: ", error.what());
        return nullptr;
    }
}

const PresetResult* DropPresetComponent::FindDroppableResult(const SourceDetails& details)
{
    if (details.description.toString() != kResultRowsDragDescription)
        return nullptr;
    // The source component is null once it has been deleted during the drag; the cast then gives
    // null too and the drag is refused.
    const auto* source = dynamic_cast<const IResultRowsDragSource*>(details.sourceComponent.get());
    if (source == nullptr || source->GetDraggedRows().size() != 1)
        return nullptr;
    PresetBrowserController* controller = FindController();
    if (controller == nullptr)
        return nullptr;
    const std::int32_t row = source->GetDraggedRows().front();
    const std::vector<PresetResult>& results = controller->GetResults();
    // The row number comes from the drag source and may no longer fit the results. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return nullptr;
    const PresetResult& result = results[static_cast<std::size_t>(row)];
    if (mSlot != 0 && result.GetPresetDataId().mInstrumentId == kMultiInstrument)
        return nullptr;
    // Points into the controller's own list, so the caller may use it only until the results
    // change.
    return &result;
}

bool DropPresetComponent::isInterestedInDragSource(const SourceDetails& details)
{
    return FindDroppableResult(details) != nullptr;
}

void DropPresetComponent::itemDragEnter(const SourceDetails& details)
{
    if (FindDroppableResult(details) == nullptr)
        return;
    stopTimer();
    ShowColour(mDragColour);
}

void DropPresetComponent::itemDragExit(const SourceDetails& details)
{
    if (FindDroppableResult(details) == nullptr)
        return;
    stopTimer();
    ShowColour(mNormalColour);
}

void DropPresetComponent::itemDropped(const SourceDetails& details)
{
    const PresetResult* result = FindDroppableResult(details);
    if (result == nullptr)
        return;
    stopTimer();
    ShowColour(mNormalColour);
    // The signal's receivers may start a new search: keep the identity.
    const PresetDataId id = result->GetPresetDataId();
    CSingleton<CLog>::GetInstance()->LogNotice("gui", "drop on slot ", mSlot, " preset ", id.ToString());
    const std::string path = GetPresetBrowserController(mPresetManager).GetPresetFilePath(id);
    mSlotToLoad(path, mSlot);
}
} // namespace Quindel::JuceQuindelLib
