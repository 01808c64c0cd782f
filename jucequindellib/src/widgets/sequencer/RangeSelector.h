#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Two handles over a child view (its track, named after the selector with
// "_Child") bound to a start and a stop parameter, with what lies outside
// the range shaded. A press within 10 pixels of a handle drags it (the start
// first); the handles never cross: pulling one past the other moves the
// other from then on. Two further parameters may drive the handles: their
// changes are copied to the stop and start parameters.
class RangeSelector : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kTrackSuffix = "_Child";
    static constexpr int kPickDistance = 10;

    // ids: start, stop, then the split ones. images: the handles' pictures in
    // attribute order (the first serves the start handle); null ones count
    // as none. Throws CException for values outside 0..1 or a stop value
    // below the start value.
    RangeSelector(const std::string& name, IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, std::vector<juce::Image> images);
    ~RangeSelector() override;

    // The factory of "rangeselector".
    static std::unique_ptr<RangeSelector> Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);

    void SetSplitParameters(std::optional<std::int32_t> splitStop, std::optional<std::int32_t> splitStart);
    void SetSelectorColour(juce::Colour colour) { mSelectorColour = colour; }

    // The handle's x in the selector's coordinates (0 start, 1 stop).
    float HandleX(int handle);
    // The value of an x of the selector on the track, within 0..1.
    float ValueAt(float x) const;
    std::int32_t GetActiveParamId() const { return mActiveParamId; }
    bool IsDragging() const { return mDragging; }
    DeclarativeUI::SmartComponent* GetTrack() const { return mTrack.getComponent(); }

    void UpdateAfterChildrenLoading() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintOverChildrenContent(juce::Graphics& g) override;

private:
    float ValueOf(std::int32_t paramId);
    // The value written without notification, inside its own edit.
    void SetActiveValue(std::int32_t paramId, float value);
    juce::Rectangle<int> TrackBounds() const;
    void CheckValues();

    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mTrack;
    bool mDragging = false;
    std::int32_t mActiveParamId;
    std::int32_t mStartParamId;
    std::int32_t mStopParamId;
    std::optional<std::int32_t> mSplitStopParamId;
    std::optional<std::int32_t> mSplitStartParamId;
    std::vector<juce::Image> mImages;
    juce::Colour mSelectorColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RangeSelector)
};
} // namespace Quindel::JuceQuindelLib
