#include "ParameterTestSupport.h"

#include "DeclarativeUI/BasicParameterController.h"

namespace Quindel::JuceQuindelLib::Testing
{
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
    descriptor.mIsDiscrete = !steps.empty();
    return descriptor;
}
} // namespace Quindel::JuceQuindelLib::Testing
