#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/XmlTypes.h"
#include "widgets/groups/SCList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The display state of one partial, as "PartialSelect_ItemStatus" tells it.
enum PartialDisplayState
{
    kPartialDefault = 0,
    kPartialSelected = 1,
    kPartialHover = 2,
    kPartialLastActive = 3
};

// What decides a partial's look.
struct PartialInputs
{
    bool mLastActive = false;
    bool mSelected = false;
    float mSolo = 0.0f;
    float mMute = 0.0f;
    bool mAnySolo = false;
    bool mHovered = false;
};

// A partial's state and whether it shows the disabled image.
struct PartialLook
{
    PartialDisplayState mState = kPartialDefault;
    bool mDisabled = false;
};

// The twelve partials of a sound as the items of a list, bound to a
// last-active parameter (id 0), a selection parameter per partial (ids
// 1-12) and, with longer lists, their mute (13-24) and solo (25-36)
// parameters. Each partial shows one of four states by a colour or by an
// image per state, and blinks on request.
class PartialSelector : public SCList, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kPartials = 12;
    static constexpr int kRequiredIds = 13;
    static constexpr int kBlinkMs = 800;
    static constexpr int kBlinkPeriodMs = 200;
    static constexpr const char* kLastActiveSlot = "PartialSelect_LastActive";
    static constexpr const char* kBlinkSlot = "PartialSelect_Blink";
    static constexpr const char* kItemStatusSignal = "PartialSelect_ItemStatus";
    static constexpr const char* kLastActiveSignalName = "PartialSelect_LastActiveSignal";

    PartialSelector(const std::string& name, IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, bool useImages);
    ~PartialSelector() override;

    // The factory of "partialselector". Fewer than 13 ids, or images
    // without their default suffix, throw CException.
    static std::unique_ptr<PartialSelector> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);

    // The state table.
    static PartialLook LookOf(const PartialInputs& inputs);

    void SetColours(juce::Colour defaultColour, juce::Colour hover, juce::Colour selected, juce::Colour active);
    void SetImages(const std::string& folder, const std::string& defaultSuffix, const std::string& selected,
                   const std::string& disabled, const std::string& active);
    // The image of the partial with the suffix: folder/<index + 1><suffix>.png.
    std::string ImagePath(int index, const std::string& suffix) const;

    // Announces the index and writes the list's state into the parameters.
    void SetLastActive(int index);
    // Shows the partial's state; indexes without an item or a parameter are skipped.
    void UpdateItem(int index);
    void Blink(int index);

    void UpdateAfterChildrenLoading() override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void timerCallback() override;

private:
    int IndexOfItem(const DeclarativeUI::SmartComponent* component) const;
    // The value at the position, 0 beyond the list.
    float ValueAt(std::size_t position);
    bool HasPartial(int index) const;
    // Whether some partial's solo is exactly 1.0.
    void UpdateAnySolo();
    void ShowImage(int index, const std::string& suffix);

    std::vector<std::int32_t> mParamIds;
    std::array<int, kPartials> mBlinkCountdown{};
    std::size_t mMuteOffset = 13;
    std::size_t mSoloOffset = 25;
    DeclarativeUI::Signal<void(int, int)> mItemStatus;
    DeclarativeUI::Signal<void(int)> mLastActiveIndex;
    bool mUseImages;
    bool mAnySolo = false;
    int mPartialCount = kPartials;
    int mHoveredItem = -1;
    juce::Colour mDefaultColour{0x00000000};
    juce::Colour mPartialHoverColour{0x00000000};
    juce::Colour mSelectedColour{0x00000000};
    juce::Colour mPartialActiveColour{0x00000000};
    std::string mImageFolder;
    std::string mDefaultSuffix;
    std::string mSelectedSuffix;
    std::string mDisabledSuffix;
    std::string mActiveSuffix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PartialSelector)
};
} // namespace Quindel::JuceQuindelLib
