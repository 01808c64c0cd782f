/*
 * Records the calls a view receives and builds descriptors, so that tests can compare what was
 * heard with what was written.
 */
#include "ParameterTestSupport.h"

#include <cstdio>

namespace Quindel::JuceQuindelLib::Testing
{
void RecordingView::OnParameterChanged(std::int32_t paramId)
{
    // Recorded before the callback runs, so the id is already listed when the callback changes
    // listeners.
    mChanged.push_back(paramId);
    if (mOnChanged)
        mOnChanged(paramId);
}

std::string RecordingView::FormatValue(std::int32_t paramId)
{
    mFormatted.push_back(paramId);
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(mFormattedValue));
    return text;
}

ParameterDescriptor MakeDescriptor(const std::string& name, std::int32_t presetSlot,
                                   const std::vector<std::string>& steps)
{
    ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mPresetSlot = presetSlot;
    descriptor.mTextArray = steps;
    // Only the step names decide this; an empty list makes a continuous parameter.
    descriptor.mIsDiscrete = !steps.empty();
    return descriptor;
}
} // namespace Quindel::JuceQuindelLib::Testing
