/*
 * Supplies parameter fixtures: a view that records its notifications, the generator giving it
 * basic controllers, and descriptors for the shared table. A test declares descriptors, creates a
 * RecordingView on their ids and then looks at mChanged and mFormatted.
 */
#include "ParameterTestSupport.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"

namespace Quindel::JuceQuindelLib::Testing
{
// One generator serves all RecordingViews. It is static because the base constructor receives its
// address before any member of the view would exist.
BasicControllers RecordingView::sControllers;

std::unique_ptr<IParameterController> BasicControllers::CreateParameterController(std::int32_t paramId,
                                                                                  DeclarativeUI::SmartComponent*,
                                                                                  DeclarativeUI::IViewControlled* view)
{
    return std::make_unique<BasicParameterController>(paramId, view);
}

RecordingView::RecordingView(const std::vector<std::int32_t>& paramIds, DeclarativeUI::SmartComponent* owner)
    : IViewControlled(&sControllers, paramIds, owner)
{
}

void RecordingView::OnParameterChanged(std::int32_t paramId)
{
    // The id is recorded before the callback runs, so the callback already finds it in mChanged.
    mChanged.push_back(paramId);
    if (mOnChanged)
        mOnChanged(paramId);
}

std::string RecordingView::FormatValue(std::int32_t paramId)
{
    mFormatted.push_back(paramId);
    return IViewControlled::FormatValue(paramId);
}

ParameterDescriptor MakeDescriptor(const std::string& name, std::int32_t presetSlot,
                                   const std::vector<std::string>& steps)
{
    ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mPresetSlot = presetSlot;
    descriptor.mTextArray = steps;
    // Step names alone decide this: an empty list makes a continuous parameter.
    descriptor.mIsDiscrete = !steps.empty();
    return descriptor;
}

void DeclarePartCutoffs(std::int32_t firstId)
{
    for (int part = 0; part < 4; ++part)
    {
        // With firstId 10, the last pass declares id 13 as "PROG4_Cutoff" in slot 3 with the value
        // 0.4.
        ParameterDescriptor descriptor = MakeDescriptor("PROG" + std::to_string(part + 1) + "_Cutoff", part);
        descriptor.mValue = static_cast<float>(part + 1) / 10.0f;
        CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(firstId + part, descriptor);
    }
}
} // namespace Quindel::JuceQuindelLib::Testing
