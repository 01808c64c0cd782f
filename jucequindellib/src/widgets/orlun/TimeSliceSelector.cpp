/*
 * Keeps a draggable-text slider on time slices whose existence parameter says they exist. Create
 * expands two given ids into the full id list, SliceAt turns a position into a step of the
 * selected-slice parameter and walks down to an existing slice, and SetValueFromPosition passes
 * that slice's own position on to Slider. The existence flags are read from the controllers on
 * every lookup, so a changed flag counts from the next call.
 */
#include "widgets/orlun/TimeSliceSelector.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "widgets/orlun/RequiredParamIds.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kTimeSliceSelectorCreatePlace = "Quindel::JuceQuindelLib::TimeSliceSelector::Create";
constexpr int kTimeSliceSelectorMissingIdsLine = 40;
constexpr std::size_t kGivenIds = 2;
} // namespace

TimeSliceSelector::TimeSliceSelector(const std::string& name, const SliderAttribute& attribute,
                                     IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds)
    : Slider(name, attribute, generator, paramIds), mParamIds(paramIds)
{
}

std::unique_ptr<TimeSliceSelector> TimeSliceSelector::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const std::vector<std::int32_t> given = RequiredParamIds(
        node, name, context, kGivenIds, kTimeSliceSelectorCreatePlace, kTimeSliceSelectorMissingIdsLine);
    SliderAttribute attribute = GetSliderAttribute(node, context);
    attribute.mStyle = kDraggableText;
    // Entry 0 is the selected-slice id and entry 1 + n the existence id of slice n, the layout
    // Exists indexes by. Given 10 and 20, the list is 10, then 20 to 70.
    std::vector<std::int32_t> ids{given[0]};
    for (int slice = 0; slice < kSlices; ++slice)
        ids.push_back(given[1] + slice);
    return std::make_unique<TimeSliceSelector>(name, attribute, context.mGenerator, ids);
}

bool TimeSliceSelector::Exists(int slice)
{
    // A slice beyond the list counts as missing; the size test must come first, as it guards the
    // index.
    const auto position = static_cast<std::size_t>(1 + slice);
    return position < mParamIds.size() && GetParameterController(mParamIds[position])->GetStepIndex() == 1;
}

int TimeSliceSelector::SliceAt(float position)
{
    const int steps = GetParameterController(mParamIds[0])->GetNbSteps();
    // std::clamp lets NaN through and converting NaN to int is undefined, so non-finite positions
    // become 0.
    const float clamped = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    // With 51 steps, 0.5 gives 25, and 1.0 gives 51, which is cut to 50.
    int slice = steps <= 0 ? 0 : std::min(static_cast<int>(static_cast<float>(steps) * clamped), steps - 1);
    // The walk only goes down and ends at 0 even if slice 0 is missing too: with slices 0 and 3
    // existing, 5 lands on 3.
    if (!Exists(slice))
        while (slice > 0)
            if (Exists(--slice))
                break;
    return slice;
}

void TimeSliceSelector::SetValueFromPosition(float position)
{
    const int slice = SliceAt(position);
    const int last = GetParameterController(mParamIds[0])->GetNbSteps() - 1;
    // Divided by the last step rather than the step count, so the last slice maps to 1.0: slice 25
    // of 51 becomes 0.5.
    Slider::SetValueFromPosition(last <= 0 ? 0.0f : static_cast<float>(slice) / static_cast<float>(last));
}
} // namespace Quindel::JuceQuindelLib
