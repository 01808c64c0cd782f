/*
 * Lets the user drag the two ends of a range over a child view, and keeps a start and a stop
 * parameter in step with them. UpdateAfterChildrenLoading must find the track first: it supplies
 * the mouse events and the pixel span that HandleX and ValueAt map to 0..1. A press picks a handle
 * by setting mActiveParamId, dragging writes through SetActiveValue, and releasing gives mouse
 * editing back to the track. Changes of the optional split parameters take the same writing path.
 * Handle positions are not stored but derived from the parameter values whenever they are needed.
 */
#include "widgets/sequencer/RangeSelector.h"

#include "DeclarativeUI/Components/IDrawableComponent.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kRangeSelectorStart = "param-id-start";
constexpr const char* kRangeSelectorStop = "param-id-stop";
constexpr const char* kRangeSelectorImages[] = {"selector-img-path1", "selector-img-path2"};
constexpr const char* kRangeSelectorSplitStop = "split-param-stop";
constexpr const char* kRangeSelectorSplitStart = "split-param-start";
constexpr const char* kRangeSelectorColour = "selector-color";
constexpr const char* kRangeSelectorPlace = "widgets/RangeSelector";
constexpr const char* kRangeSelectorLog = "gui";

// NaN fails both comparisons and therefore counts as not normalised.
bool RangeSelectorNormalised(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

std::int32_t RangeSelectorParamId(const Ground::XmlNode& node, const std::string& name,
                                  const Ground::XmlAttribute& attribute, const DeclarativeUI::UIBuildContext& context)
{
    return DeclarativeUI::GetParamIdFromAttributes(node, name, &attribute, context).mParamId;
}

// The cached picture of the path, loaded when the cache does not hold it
// yet; a null image (and a logged line) when it cannot be loaded.
juce::Image RangeSelectorImage(const std::string& path, const std::string& name)
{
    QuindelImageManager& images = *CSingleton<QuindelImageManager>::GetInstance();
    juce::Image* image = images.FindImage(path);
    // A miss triggers one load and a second lookup; if that also fails, the caller gets a null
    // image and the handle is drawn as a marker.
    if (image == nullptr)
    {
        images.ReloadImage(path);
        image = images.FindImage(path);
    }
    if (image != nullptr && image->isValid())
        return *image;
    CSingleton<CLog>::GetInstance()->LogWarning(kRangeSelectorLog, "Range selector ", name, ": can't find image ", path,
                                                ", drawn as a marker");
    return {};
}
} // namespace

// mActiveParamId asks for the id at position 0 itself and does not copy mStartParamId, because
// members are initialised in declaration order and mStartParamId comes later. The IViewControlled
// base is built before either, so its ids can be queried here.
RangeSelector::RangeSelector(const std::string& name, IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, std::vector<juce::Image> images)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mActiveParamId(GetParamIdAt(0)),
      mStartParamId(GetParamIdAt(0)), mStopParamId(GetParamIdAt(1)), mImages(std::move(images)),
      mSelectorColour(Ground::kNoColour)
{
    CheckValues();
}

// The safe pointer turns null if the track was deleted first, so the listener is removed only from
// a component that still exists.
RangeSelector::~RangeSelector()
{
    if (mTrack != nullptr)
        mTrack->removeMouseListener(this);
}

std::unique_ptr<RangeSelector> RangeSelector::Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    // The order matters: the constructor takes the start id from position 0 and the stop id from
    // position 1. Split ids may only follow them.
    std::vector<std::int32_t> ids = {
        RangeSelectorParamId(node, name, reader.Require(kRangeSelectorStart, kRangeSelectorPlace, __LINE__), context),
        RangeSelectorParamId(node, name, reader.Require(kRangeSelectorStop, kRangeSelectorPlace, __LINE__), context)};
    std::optional<std::int32_t> splitStop;
    std::optional<std::int32_t> splitStart;
    if (const Ground::XmlAttribute* attribute = reader.Find(kRangeSelectorSplitStop))
    {
        splitStop = RangeSelectorParamId(node, name, *attribute, context);
        ids.push_back(*splitStop);
    }
    if (const Ground::XmlAttribute* attribute = reader.Find(kRangeSelectorSplitStart))
    {
        splitStart = RangeSelectorParamId(node, name, *attribute, context);
        ids.push_back(*splitStart);
    }
    // A picture that cannot be loaded still adds a null entry, so a stop picture after it keeps
    // index 1 and the start handle alone falls back to a marker.
    std::vector<juce::Image> images;
    for (const char* attribute : kRangeSelectorImages)
        if (reader.Has(attribute))
            images.push_back(RangeSelectorImage(reader.ReplacedText(attribute), name));
    auto selector = std::make_unique<RangeSelector>(name, context.mGenerator, ids, std::move(images));
    selector->SetSplitParameters(splitStop, splitStart);
    if (reader.Has(kRangeSelectorColour))
        selector->SetSelectorColour(reader.Colour(kRangeSelectorColour));
    return selector;
}

// The order of the checks decides the message: with start 0.2 and stop -0.1 the stop is reported
// as lower than the start. The last check is thus left with stop values above 1 and NaN.
void RangeSelector::CheckValues()
{
    const float start = ValueOf(mStartParamId);
    const float stop = ValueOf(mStopParamId);
    if (!RangeSelectorNormalised(start))
        throw CException("Param Value should be normalized " + std::to_string(start), kRangeSelectorPlace, __LINE__);
    if (start > stop)
        throw CException("Value param " + std::to_string(mStopParamId) + " is lower than value param " +
                             std::to_string(mStartParamId),
                         kRangeSelectorPlace, __LINE__);
    if (!RangeSelectorNormalised(stop))
        throw CException("Param Value should be normalized " + std::to_string(stop), kRangeSelectorPlace, __LINE__);
}

void RangeSelector::SetSplitParameters(std::optional<std::int32_t> splitStop, std::optional<std::int32_t> splitStart)
{
    mSplitStopParamId = splitStop;
    mSplitStartParamId = splitStart;
}

float RangeSelector::ValueOf(std::int32_t paramId)
{
    return GetParameterController(paramId)->GetValue();
}

// The track may sit deeper in the component tree or be offset, so its bounds are converted to the
// selector's coordinates. Without a track the rectangle is empty.
juce::Rectangle<int> RangeSelector::TrackBounds() const
{
    const DeclarativeUI::SmartComponent* track = mTrack.getComponent();
    return track == nullptr ? juce::Rectangle<int>() : getLocalArea(track, track->getLocalBounds());
}

float RangeSelector::HandleX(int handle)
{
    const juce::Rectangle<int> track = TrackBounds();
    const float value = std::clamp(ValueOf(handle == 0 ? mStartParamId : mStopParamId), 0.0f, 1.0f);
    // The width less one puts value 1 on the track's last pixel: with the track at x = 10 and 101
    // wide, 0 maps to 10, 0.5 to 60 and 1 to 110.
    return value * static_cast<float>(track.getWidth() - 1) + static_cast<float>(track.getX());
}

float RangeSelector::ValueAt(float x) const
{
    const juce::Rectangle<int> track = TrackBounds();
    // A track one pixel wide or less has no length to map.
    if (track.getWidth() <= 1)
        return 0.0f;
    // The inverse of HandleX: on that same track, x = 60 gives 50 / 100 = 0.5. Positions beyond
    // the ends are clamped, so a drag may leave the track.
    const float value = (x - static_cast<float>(track.getX())) / static_cast<float>(track.getWidth() - 1);
    return std::clamp(value, 0.0f, 1.0f);
}

void RangeSelector::UpdateAfterChildrenLoading()
{
    const std::string trackName = getName().toStdString() + kTrackSuffix;
    DeclarativeUI::SmartComponent* track = GetChild(trackName, true);
    if (track == nullptr)
        throw CException("Midi Zone should have a keyboard child name " + trackName, kRangeSelectorPlace, __LINE__);
    // A repeated call first lets go of the earlier track, which would otherwise keep sending its
    // mouse events here.
    if (mTrack != nullptr)
        mTrack->removeMouseListener(this);
    mTrack = track;
    // Presses on the track and everything inside it reach the handlers here.
    track->addMouseListener(this, true);
}

// Each call opens and closes an edit of its own, so a drag yields one edit per mouse movement. The
// written parameter also becomes the active one, even when a split parameter caused the write.
void RangeSelector::SetActiveValue(std::int32_t paramId, float value)
{
    mActiveParamId = paramId;
    IParameterController* controller = GetParameterController(paramId);
    controller->BeginEdit();
    SetParamValue(paramId, value, false);
    controller->EndEdit();
}

void RangeSelector::OnParameterChanged(std::int32_t paramId)
{
    // The stop is tested first, so if both split ids were the same, only the stop would follow.
    // The copied value is not compared with the other handle here; only mouseDrag does that.
    if (mSplitStopParamId && paramId == *mSplitStopParamId)
        SetActiveValue(mStopParamId, ValueOf(paramId));
    else if (mSplitStartParamId && paramId == *mSplitStartParamId)
        SetActiveValue(mStartParamId, ValueOf(paramId));
    repaint();
}

void RangeSelector::mouseDown(const juce::MouseEvent& event)
{
    mDragging = false;
    if (mTrack == nullptr)
        return;
    // The event may come from the track or a component inside it, so its position is converted
    // before it is compared with HandleX.
    const float x = event.getEventRelativeTo(this).position.x;
    // The search ends at the first handle in reach, not the nearest: with the handles at 100 and
    // 105, a press at 104 takes the start. A distance of exactly 10 is already too far.
    for (int handle = 0; handle < 2 && !mDragging; ++handle)
        if (std::abs(x - HandleX(handle)) < static_cast<float>(kPickDistance))
        {
            mActiveParamId = handle == 0 ? mStartParamId : mStopParamId;
            mDragging = true;
            // The track leaves this drag to the handle.
            if (auto* drawable = dynamic_cast<DeclarativeUI::IDrawableComponent*>(mTrack.getComponent()))
                drawable->SetMouseEditing(false);
        }
}

void RangeSelector::mouseDrag(const juce::MouseEvent& event)
{
    if (!mDragging)
        return;
    const float value = ValueAt(event.getEventRelativeTo(this).position.x);
    // The handles swap roles rather than cross.
    if (mActiveParamId == mStopParamId && ValueOf(mStartParamId) > value)
        mActiveParamId = mStartParamId;
    else if (mActiveParamId == mStartParamId && value > ValueOf(mStopParamId))
        mActiveParamId = mStopParamId;
    CSingleton<CLog>::GetInstance()->LogNotice(kRangeSelectorLog, "Drag (", getName().toStdString(), ": val = ", value,
                                               " for param ", mActiveParamId);
    SetActiveValue(mActiveParamId, value);
    repaint();
}

void RangeSelector::mouseUp(const juce::MouseEvent&)
{
    mDragging = false;
    // Editing is given back after every release, whether or not a handle was dragged. If the track
    // is gone, the cast of a null pointer gives null and the call is skipped.
    if (auto* drawable = dynamic_cast<DeclarativeUI::IDrawableComponent*>(mTrack.getComponent()))
        drawable->SetMouseEditing(true);
}

void RangeSelector::PaintOverChildrenContent(juce::Graphics& g)
{
    if (mTrack == nullptr)
        return;
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float startX = HandleX(0);
    const float stopX = HandleX(1);
    // The shading runs to the selector's own edges, not the track's: with the track at x = 10 and
    // a start value of 0, the first 10 pixels are still shaded.
    look.ShadeOutsideRange(g, {0.0f, 0.0f, startX, height});
    look.ShadeOutsideRange(g, {stopX, 0.0f, width - stopX, height});
    for (int handle = 0; handle < 2; ++handle)
    {
        const float x = handle == 0 ? startX : stopX;
        const auto index = static_cast<std::size_t>(handle);
        // Decided per handle, so one may show its picture while the other is drawn as a marker.
        if (index >= mImages.size() || !mImages[index].isValid())
        {
            look.DrawRangeMarker(g, x, getHeight(), mSelectorColour);
            continue;
        }
        const juce::Image& image = mImages[index];
        // Pictures lie on the inner side of their handle: the start's left edge is at x, the
        // stop's right edge is. A stop at 200 with a picture 12 wide is placed at 188.
        const int left = static_cast<int>(handle == 0 ? x : x - static_cast<float>(image.getWidth()));
        // A picture wider than the selector would make the upper limit negative, and std::clamp is
        // undefined when its limits are reversed; the maximum with 0 prevents that and puts such a
        // picture at the left edge.
        look.DrawScreenImage(
            g, image,
            {std::clamp(left, 0, std::max(getWidth() - image.getWidth(), 0)), 0, image.getWidth(), getHeight()});
    }
}
} // namespace Quindel::JuceQuindelLib
