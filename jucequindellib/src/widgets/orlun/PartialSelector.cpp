/*
 * Shows the partials of a sound as list items and keeps their look in step with the parameters.
 * Create reads the element's ids and attributes, and UpdateAfterChildrenLoading then brings list
 * and parameters together. Later changes from parameters, the mouse and the blink timer lead to
 * UpdateItem, which gathers a PartialInputs, lets LookOf choose the state, announces it and
 * recolours or re-images the item. mAnySolo and mHoveredItem are cached between these calls, so
 * they have to be brought up to date before UpdateItem runs.
 */
#include "widgets/orlun/PartialSelector.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "widgets/orlun/RequiredParamIds.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kPartialSelectorCreatePlace = "widgets/orlun/PartialSelector";
// Passed to CException as fixed numbers, so the position an error reports does not move when lines
// are added here.
constexpr int kMissingSuffixLine = 278;
constexpr int kPartialSelectorMissingIdsLine = 270;

constexpr const char* kImagePath = "partial-img-path";
constexpr const char* kDefaultImage = "partial-default-img";
constexpr const char* kSelectedImage = "partial-selected-img";
constexpr const char* kDisabledImage = "partial-disabled-img";
constexpr const char* kActiveImage = "partial-active-img";
constexpr const char* kDefaultColour = "partial-default-color";
constexpr const char* kHoverColour = "partial-hover-color";
constexpr const char* kSelectedColour = "partial-selected-color";
constexpr const char* kActiveColour = "partial-active-color";
constexpr const char* kAllowEmptySelection = "allow-empty-selection";
constexpr const char* kMultiSelectOrder = "multi-select-order";
constexpr const char* kImageExtension = ".png";

constexpr std::size_t kLastActivePosition = 0;
constexpr std::size_t kFirstSelectionPosition = 1;

// A missing colour becomes fully transparent black, the value the colour members start with, so no
// colour attribute is mandatory.
juce::Colour ColourOr(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    return reader.Has(name) ? reader.Colour(name) : juce::Colour(0x00000000);
}

std::string TextOr(const DeclarativeUI::AttributeReader& reader, const char* name, const std::string& absent)
{
    return reader.Has(name) ? reader.Text(name) : absent;
}
} // namespace

PartialSelector::PartialSelector(const std::string& name, IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, bool useImages)
    : SCList(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mUseImages(useImages)
{
    using DeclarativeUI::Slot;
    // The string in the slot's signature plays no part here. Slots capture this and signals are
    // registered by address, so both rely on the selector staying where it is; the class is
    // non-copyable.
    RegisterSlot(kLastActiveSlot, DeclarativeUI::kSignalStringInt,
                 Slot<void(const std::string&, int)>([this](const std::string&, int index) { SetLastActive(index); }));
    RegisterSlot(kBlinkSlot, DeclarativeUI::kSignalInt, Slot<void(int)>([this](int index) { Blink(index); }));
    RegisterSignal(kItemStatusSignal, DeclarativeUI::kSignalIntInt, &mItemStatus);
    RegisterSignal(kLastActiveSignalName, DeclarativeUI::kSignalInt, &mLastActiveIndex);
    // Unlike a plain list it leaves the keyboard focus to its items.
    setWantsKeyboardFocus(false);
}

PartialSelector::~PartialSelector()
{
    // Stopped before the members go, so that no timerCallback can reach countdowns or items
    // already destroyed.
    stopTimer();
}

std::unique_ptr<PartialSelector> PartialSelector::Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    // The count is checked first because the last-active id and the first selection id are later
    // read without a bounds test. Mute and solo ids beyond the 13 are optional.
    const std::vector<std::int32_t> paramIds = RequiredParamIds(
        node, name, context, kRequiredIds, kPartialSelectorCreatePlace, kPartialSelectorMissingIdsLine);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const bool useImages = reader.Has(kImagePath);
    auto selector = std::make_unique<PartialSelector>(name, context.mGenerator, paramIds, useImages);
    if (useImages)
    {
        // The default suffix is mandatory because it stands in for the selected, disabled and
        // active ones when those are absent. The throw also releases the half-configured selector
        // through its unique_ptr.
        if (!reader.Has(kDefaultImage))
            throw CException("Partial Editor - Missing default image suffix", kPartialSelectorCreatePlace,
                             kMissingSuffixLine);
        const std::string defaultSuffix = reader.Text(kDefaultImage);
        selector->SetImages(reader.ReplacedText(kImagePath), defaultSuffix,
                            TextOr(reader, kSelectedImage, defaultSuffix),
                            TextOr(reader, kDisabledImage, defaultSuffix), TextOr(reader, kActiveImage, defaultSuffix));
    }
    else
        selector->SetColours(ColourOr(reader, kDefaultColour), ColourOr(reader, kHoverColour),
                             ColourOr(reader, kSelectedColour), ColourOr(reader, kActiveColour));
    // Called only when the attribute is found, so that an absent one leaves the list's setting as
    // it was instead of forcing false.
    if (reader.Own(kAllowEmptySelection) != nullptr)
        selector->SetAllowEmptySelection(reader.Bool(kAllowEmptySelection));
    if (reader.Own(kMultiSelectOrder) != nullptr)
        selector->SetMultiSelectOrder(reader.Bool(kMultiSelectOrder) ? 1 : 0);
    return selector;
}

// The order of the tests is the precedence: last active beats selected, selected beats disabled,
// disabled beats hover. A muted partial that is selected still shows as selected, and a disabled
// one does not react to the mouse.
PartialLook PartialSelector::LookOf(const PartialInputs& inputs)
{
    if (inputs.mLastActive)
        return {kPartialLastActive, false};
    if (inputs.mSelected)
        return {kPartialSelected, false};
    // A partial's own solo outweighs its mute, and a solo elsewhere disables the rest. With mSolo
    // 0, mMute 0 and mAnySolo true the result is false; with mSolo 1 and mMute 1 it is true.
    const bool enabled = inputs.mSolo != 0.0f || (!inputs.mAnySolo && inputs.mMute == 0.0f);
    if (!enabled)
        return {kPartialDefault, true};
    return {inputs.mHovered ? kPartialHover : kPartialDefault, false};
}

void PartialSelector::SetColours(juce::Colour defaultColour, juce::Colour hover, juce::Colour selected,
                                 juce::Colour active)
{
    mDefaultColour = defaultColour;
    mPartialHoverColour = hover;
    mSelectedColour = selected;
    mPartialActiveColour = active;
}

void PartialSelector::SetImages(const std::string& folder, const std::string& defaultSuffix,
                                const std::string& selected, const std::string& disabled, const std::string& active)
{
    mImageFolder = folder;
    mDefaultSuffix = defaultSuffix;
    mSelectedSuffix = selected;
    mDisabledSuffix = disabled;
    mActiveSuffix = active;
}

std::string PartialSelector::ImagePath(int index, const std::string& suffix) const
{
    return mImageFolder + "/" + std::to_string(index + 1) + suffix + kImageExtension;
}

float PartialSelector::ValueAt(std::size_t position)
{
    return position < mParamIds.size() ? GetParameterController(mParamIds[position])->GetValue() : 0.0f;
}

// Guards the unchecked lookups in UpdateItem and timerCallback, as items and ids may differ in
// number. With 13 ids, index 11 maps to position 12 and passes, while index 12 maps to 13 and
// fails.
bool PartialSelector::HasPartial(int index) const
{
    return index >= 0 && index < GetItemCount() &&
           kFirstSelectionPosition + static_cast<std::size_t>(index) < mParamIds.size();
}

void PartialSelector::SetLastActive(int index)
{
    mLastActiveIndex(index);
    const std::int32_t lastActiveId = mParamIds[kLastActivePosition];
    // Step 0 stands for no active partial, so an index is stored as step index + 1, scaled by the
    // highest step. With 13 steps n is 12: index -1 gives 0, index 2 gives 3/12 = 0.25 and index
    // 11 gives 1. A single-step parameter makes n zero, which must not become the divisor.
    const int n = GetParameterController(lastActiveId)->GetNbSteps() - 1;
    SetParamValue(lastActiveId, n == 0 ? 0.0f : static_cast<float>(index + 1) / static_cast<float>(n), true);
    const std::vector<int>& selection = GetSelection();
    // The list's selection is the source here: partials missing from it are written as 0, not left
    // at their former value.
    for (int partial = 0; partial < mPartialCount; ++partial)
    {
        const std::size_t position = kFirstSelectionPosition + static_cast<std::size_t>(partial);
        if (position >= mParamIds.size())
            break;
        const bool selected = std::find(selection.begin(), selection.end(), partial) != selection.end();
        SetParamValue(mParamIds[position], selected ? 1.0f : 0.0f, true);
    }
}

void PartialSelector::UpdateItem(int index)
{
    if (!HasPartial(index))
        return;
    const auto partial = static_cast<std::size_t>(index);
    PartialInputs inputs;
    // Steps count the partials from 1; step 0 gives -1, which matches no index.
    inputs.mLastActive = GetParameterController(mParamIds[kLastActivePosition])->GetStepIndex() - 1 == index;
    inputs.mSelected = ValueAt(kFirstSelectionPosition + partial) != 0.0f;
    // Without mute or solo ids these stay 0, which LookOf takes as neither muted nor soloed.
    inputs.mSolo = mParamIds.size() > mSoloOffset ? ValueAt(mSoloOffset + partial) : 0.0f;
    inputs.mMute = mParamIds.size() > mMuteOffset ? ValueAt(mMuteOffset + partial) : 0.0f;
    inputs.mAnySolo = mAnySolo;
    inputs.mHovered = mHoveredItem == index;
    const PartialLook look = LookOf(inputs);
    mItemStatus(index, look.mState);
    DeclarativeUI::SmartComponent* item = GetItemComponent(static_cast<unsigned>(index));
    if (mUseImages)
    {
        // mDisabled is tested first because LookOf reports a disabled partial with the state
        // kPartialDefault. Hover has no image of its own and ends at the default suffix.
        const std::string& suffix = look.mDisabled                      ? mDisabledSuffix
                                    : look.mState == kPartialLastActive ? mActiveSuffix
                                    : look.mState == kPartialSelected   ? mSelectedSuffix
                                                                        : mDefaultSuffix;
        ShowImage(index, suffix);
    }
    else
    {
        // There is no disabled colour, so a disabled partial takes the default one.
        const juce::Colour colour = look.mState == kPartialLastActive ? mPartialActiveColour
                                    : look.mState == kPartialSelected ? mSelectedColour
                                    : look.mState == kPartialHover    ? mPartialHoverColour
                                                                      : mDefaultColour;
        item->SetBackgroundColour(colour);
    }
    item->repaint();
}

void PartialSelector::ShowImage(int index, const std::string& suffix)
{
    const std::string path = ImagePath(index, suffix);
    // A missing picture is logged and not thrown, so the remaining items still get theirs.
    if (!GetItemComponent(static_cast<unsigned>(index))->SetBackgroundImage(path))
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "Can't find image ", path, " for partialselector ",
                                                  getName().toStdString());
}

void PartialSelector::UpdateAfterChildrenLoading()
{
    // Read before anything else, because SetLastActive below writes this same parameter.
    const int step = GetParameterController(mParamIds[kLastActivePosition])->GetStepIndex();
    SCList::UpdateAfterChildrenLoading();
    // The qualified call goes to the base list; the unqualified one after it is this class's own
    // method, which announces the index and writes the parameters.
    SCList::SetLastActive(step - 1, true);
    SetLastActive(step - 1);
    // A solo saved at 1.0 disables the other partials from the start, not
    // only after the next mute or solo change.
    UpdateAnySolo();
    for (int index = 0; index < GetItemCount(); ++index)
        UpdateItem(index);
}

int PartialSelector::IndexOfItem(const DeclarativeUI::SmartComponent* component) const
{
    for (int index = 0; index < GetItemCount(); ++index)
        if (GetItemComponent(static_cast<unsigned>(index)) == component)
            return index;
    return -1;
}

void PartialSelector::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const int index = IndexOfItem(component);
    if (index < 0)
        return;
    // Stored first, since UpdateItem takes the hover flag from mHoveredItem.
    mHoveredItem = index;
    UpdateItem(index);
}

void PartialSelector::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const int index = IndexOfItem(component);
    if (index < 0)
        return;
    // Cleared only if this item still holds the hover, so an exit that arrives after another
    // item's enter does not wipe out the newer one.
    if (mHoveredItem == index)
        mHoveredItem = -1;
    UpdateItem(index);
}

void PartialSelector::OnParameterChanged(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    // The position picks the group. For a selection parameter the index is the distance between
    // ids, so those ids have to be consecutive: with a first id of 200, id 203 updates index 3.
    const auto position = static_cast<std::size_t>(found - mParamIds.begin());
    if (position == kLastActivePosition)
        UpdateItem(GetParameterController(paramId)->GetStepIndex() - 1);
    else if (position <= static_cast<std::size_t>(kPartials))
        UpdateItem(paramId - mParamIds[kFirstSelectionPosition]);
    else
    {
        // One solo decides whether the others count as enabled, so the flag is recomputed first
        // and then every partial is shown again.
        UpdateAnySolo();
        for (int partial = 0; partial < mPartialCount; ++partial)
            UpdateItem(partial);
    }
    repaint();
}

void PartialSelector::UpdateAnySolo()
{
    mAnySolo = false;
    // Ends at the first solo found. The size is tested per partial, so a list that stops partway
    // through the solo ids is read only as far as it goes.
    for (int partial = 0; partial < mPartialCount && !mAnySolo; ++partial)
        mAnySolo = mParamIds.size() > mSoloOffset + static_cast<std::size_t>(partial) &&
                   ValueAt(mSoloOffset + static_cast<std::size_t>(partial)) == 1.0f;
}

void PartialSelector::Blink(int index)
{
    if (index < 0 || index >= kPartials)
        return;
    // A repeated request restarts the full time for this partial. A running timer is left alone,
    // because starting it again would delay the next tick of the others.
    mBlinkCountdown[static_cast<std::size_t>(index)] = kBlinkMs;
    if (!isTimerRunning())
        startTimer(kBlinkPeriodMs);
}

void PartialSelector::timerCallback()
{
    bool blinking = false;
    // One timer serves all partials. Successive ticks see a countdown of 800, 600, 400 and 200,
    // which with images show disabled, active, disabled and active; the fifth finds 0 and
    // UpdateItem puts the normal look back.
    for (int index = 0; index < kPartials; ++index)
    {
        int& countdown = mBlinkCountdown[static_cast<std::size_t>(index)];
        if (countdown <= 0)
        {
            UpdateItem(index);
            continue;
        }
        blinking = true;
        if (HasPartial(index))
        {
            if (mUseImages)
                ShowImage(index, countdown % (2 * kBlinkPeriodMs) == 0 ? mDisabledSuffix : mActiveSuffix);
            GetItemComponent(static_cast<unsigned>(index))->repaint();
        }
        countdown -= kBlinkPeriodMs;
    }
    // The tick that restores the last partial is also the one that stops the timer, so no blink
    // image is left standing.
    if (!blinking)
        stopTimer();
}
} // namespace Quindel::JuceQuindelLib
