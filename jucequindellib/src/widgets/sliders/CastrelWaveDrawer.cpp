/*
 * Builds a row of image sliders from an XML node and translates both ways between parameter values
 * and slider positions. Create reads the node, the constructor settles the ids, and
 * UpdateAfterChildrenLoading makes the sliders and fixes the width that later scaling is measured
 * against. Until then the slider maps are empty, so resizing and parameter changes move nothing.
 * The mouse handlers write parameters only; a slider moves when OnParameterChanged reports the
 * change.
 */
#include "widgets/sliders/CastrelWaveDrawer.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "core/CException.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quindel::JuceQuindelLib
{
using Ground::TruncatedInt;

namespace
{
constexpr const char* kImage = "image";
constexpr const char* kSliderCount = "nb-sliders";
constexpr const char* kSliderImage = "bg-image";
constexpr const char* kCastrelWaveDrawerCreatePlace = "widgets/CastrelWaveDrawer";
constexpr const char* kLoadPlace = "Quindel::JuceQuindelLib::CastrelWaveDrawer::UpdateAfterChildrenLoading";
constexpr int kImageRequiredLine = 193;
constexpr int kCountRequiredLine = 197;
constexpr int kMissingImageLine = 48;
// The sliders share 98 % of the width; a low value moves a slider right by
// up to 1.5 % of its position.
constexpr float kSpread = 0.98f;
constexpr double kLowShift = 0.015;

// Placeholder ids 0 to count - 1; a count of 0 or less gives an empty list.
std::vector<std::int32_t> Identity(int count)
{
    std::vector<std::int32_t> ids(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

std::string FolderOf(const std::string& imageText)
{
    // The slider images are looked up next to the given image: "waves/bar.png" yields "waves", so
    // the first slider loads "waves/1.png". A text without a slash is taken as the folder itself.
    const std::size_t slash = imageText.rfind('/');
    return slash == std::string::npos ? imageText : imageText.substr(0, slash);
}
} // namespace

CastrelWaveDrawer::CastrelWaveDrawer(const std::string& name, IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds, const std::string& imageText,
                                     int sliderCount)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds),
      mSliderCount(std::max(sliderCount, 0)), mMismatch(paramIds.size() != static_cast<std::size_t>(mSliderCount)),
      mImageFolder(FolderOf(imageText))
{
    if (mMismatch)
        mParamIds = Identity(mSliderCount);
}

std::unique_ptr<CastrelWaveDrawer> CastrelWaveDrawer::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    reader.Require(kImage, kCastrelWaveDrawerCreatePlace, kImageRequiredLine);
    reader.Require(kSliderCount, kCastrelWaveDrawerCreatePlace, kCountRequiredLine);
    const int count = reader.LeadingInteger(kSliderCount, 0);
    // A node with a single parameter has no id list; wrapping its id lets a count of 1 match.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<CastrelWaveDrawer>(name, context.mGenerator, ids, reader.ReplacedText(kImage), count);
}

void CastrelWaveDrawer::UpdateAfterChildrenLoading()
{
    // The resting positions and Scale both refer to this width, so it is taken before the sliders
    // are placed.
    mReferenceWidth = getWidth();
    for (int i = 0; i < mSliderCount; ++i)
    {
        const std::string path = mImageFolder + "/" + std::to_string(i + 1) + ".png";
        auto slider = std::make_unique<SmartComponent>(getName().toStdString() + "Slider" + std::to_string(i + 1));
        if (!slider->SetImage(kSliderImage, path))
            throw CException("Can't find image " + path + " for castrel-wavedrawer " + getName().toStdString(),
                             kLoadPlace, kMissingImageLine);
        slider->SetSizeFromImage(kSliderImage);
        // Presses on a slider image fall through to this component, so the mouse handlers get
        // coordinates of the whole row.
        slider->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*slider);
        const std::int32_t id = mParamIds[static_cast<std::size_t>(i)];
        mSliders[id] = slider.get();
        // Left edges are spread evenly from 0: at a width of 200 with four sliders they lie at 0,
        // 49, 98 and 147.
        mSliderX[id] = static_cast<int>(
            std::lround(static_cast<float>(mReferenceWidth) * kSpread * static_cast<float>(i) / mSliderCount));
        // The maps keep plain pointers that own nothing; release hands the object over to the
        // child list.
        AddSmartChild(slider.release());
    }
    // Set last, so ResizeChildren sees either no sliders or the full row.
    mLoaded = true;
}

float CastrelWaveDrawer::Scale() const
{
    // A width of 0 at loading gives no ratio, so the scale falls back to 1.
    return mReferenceWidth > 0 ? static_cast<float>(getWidth()) / static_cast<float>(mReferenceWidth) : 1.0f;
}

void CastrelWaveDrawer::ResizeChildren()
{
    // Before loading, mSliders[id] below would insert a null pointer and call through it.
    if (!mLoaded)
        return;
    const float scale = Scale();
    for (const std::int32_t id : mParamIds)
    {
        // The transform scales a slider's position as well as its image, so UpdateSliderPosition
        // works in unscaled coordinates.
        mSliders[id]->setTransform(juce::AffineTransform::scale(scale));
        UpdateSliderPosition(id);
    }
}

void CastrelWaveDrawer::UpdateSliderPosition(std::int32_t paramId)
{
    const auto slider = mSliders.find(paramId);
    if (slider == mSliders.end())
        return;
    // Under a mismatch the ids have no parameter behind them, so the controller isn't asked and
    // the slider rests at half height.
    const float value = mMismatch ? 0.5f : std::clamp(GetParameterController(paramId)->GetValue(), 0.0f, 1.0f);
    const double low = 1.0 - value;
    const double scale = Scale();
    const int x = TruncatedInt((low * kLowShift + 1.0) * mSliderX[paramId]);
    // Dividing by the scale undoes the transform. With a height of 300, a scale of 1.5 and a
    // slider 50 high, the range is 200 - 50 = 150, so a value of 0.5 gives y = 75 and a value of 1
    // gives 0, the top.
    const int y = TruncatedInt((getHeight() / scale - slider->second->getHeight()) * low);
    slider->second->setTopLeftPosition(x, y);
}

void CastrelWaveDrawer::OnParameterChanged(std::int32_t paramId)
{
    if (!mMismatch)
        UpdateSliderPosition(paramId);
}

int CastrelWaveDrawer::FindNearestSlider(int x, int y)
{
    const double scale = Scale();
    const double height = std::max(getHeight(), 1);
    const double mouseX = x / scale;
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int i = 0; i < mSliderCount; ++i)
    {
        // Uses the same shift as UpdateSliderPosition, with the mouse's relative height in place
        // of the low value: each slider is compared where it would stand if it were at about that
        // height. The distance is measured to its left edge.
        const int position =
            TruncatedInt((y / height * kLowShift + 1.0) * GetSliderReferenceX(mParamIds[static_cast<std::size_t>(i)]));
        const double distance = std::abs(mouseX - position);
        // The strict comparison keeps the leftmost slider on a tie. Without sliders the result is
        // 0, which is no valid index, so callers check the count first.
        if (i == 0 || distance < nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CastrelWaveDrawer::WriteAtMouse(const juce::MouseEvent& event)
{
    if (mMismatch || mSliderCount == 0)
        return;
    // The top is 1 and the bottom 0: y = 50 in a height of 200 writes 0.75. Drags beyond the edges
    // are clamped.
    const float value =
        1.0f - std::clamp(static_cast<float>(event.y) / static_cast<float>(std::max(getHeight(), 1)), 0.0f, 1.0f);
    const bool ctrl = juce::ModifierKeys::getCurrentModifiers().isCommandDown();
    int chosen = 0;
    // No slider is held: the nearest one is looked up anew on each event, so a drag without ctrl
    // sweeps across the row. With ctrl the first one found is remembered.
    if (mHeldSlider < 0 || mHeldSlider >= mSliderCount)
    {
        chosen = FindNearestSlider(event.x, event.y);
        if (ctrl)
            mHeldSlider = chosen;
    }
    else if (ctrl)
        chosen = mHeldSlider;
    else
    {
        // Ctrl was let go, so the hold ends and the sweep resumes with this event.
        mHeldSlider = -1;
        chosen = FindNearestSlider(event.x, event.y);
    }
    SetParamValue(mParamIds[static_cast<std::size_t>(chosen)], value, true);
}

void CastrelWaveDrawer::mouseDown(const juce::MouseEvent& event)
{
    WriteAtMouse(event);
}

void CastrelWaveDrawer::mouseDrag(const juce::MouseEvent& event)
{
    WriteAtMouse(event);
}

void CastrelWaveDrawer::ResetParameter(std::int32_t paramId)
{
    SetParamValue(paramId, GetParameterController(paramId)->GetDefaultValue(), true);
}

void CastrelWaveDrawer::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (mMismatch || mSliderCount == 0)
        return;
    if (juce::ModifierKeys::getCurrentModifiers().isShiftDown())
        for (const std::int32_t id : mParamIds)
            ResetParameter(id);
    else
        ResetParameter(mParamIds[static_cast<std::size_t>(FindNearestSlider(event.x, event.y))]);
}

DeclarativeUI::SmartComponent* CastrelWaveDrawer::GetSlider(std::int32_t paramId) const
{
    const auto found = mSliders.find(paramId);
    return found == mSliders.end() ? nullptr : found->second;
}

int CastrelWaveDrawer::GetSliderReferenceX(std::int32_t paramId) const
{
    const auto found = mSliderX.find(paramId);
    return found == mSliderX.end() ? 0 : found->second;
}
} // namespace Quindel::JuceQuindelLib
