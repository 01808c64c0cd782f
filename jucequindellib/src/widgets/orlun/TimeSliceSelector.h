#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/sliders/Slider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A draggable number over the selected-slice parameter (id 0) that lands
// only on time slices that exist (ids 1-51, step 1 when the slice exists):
// a position at a missing slice moves down to the nearest existing one.
class TimeSliceSelector : public Slider
{
public:
    static constexpr int kSlices = 51;

    TimeSliceSelector(const std::string& name, const SliderAttribute& attribute,
                      IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    // The factory of "timesliceselector": the selected-slice id, then the
    // 51 existence ids from the second one on. Fewer than two ids throw
    // CException; "style" has no effect.
    static std::unique_ptr<TimeSliceSelector> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context);

    // The slice a position lands on.
    int SliceAt(float position);
    void SetValueFromPosition(float position) override;

private:
    bool Exists(int slice);

    std::vector<std::int32_t> mParamIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimeSliceSelector)
};
} // namespace Quindel::JuceQuindelLib
