#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/envelopes/DraggablePoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A key range with fades over the 128 notes as a trapezoid of four
// parameters a <= b <= c <= d (fade-in start, full start, full end, fade-out
// end, in key steps): a point on each corner moves its parameter, keeps the
// order and may carry a neighbour along. A drag is announced by
// "kbdrange_beginedit" and "kbdrange_endedit" only: the controllers see no
// edit gesture.
class KeyboardRangeSelector : public DeclarativeUI::SmartComponent,
                              public DeclarativeUI::IViewControlled,
                              public DraggablePoint::Owner
{
public:
    static constexpr int kPoints = 4;
    static constexpr int kPointSize = 26;
    static constexpr int kNoPoint = 4;
    static constexpr int kKeys = 128;
    static constexpr const char* kBeginEditSignal = "kbdrange_beginedit";
    static constexpr const char* kEndEditSignal = "kbdrange_endedit";
    static constexpr const char* kUpdateParamSlot = "kbdrange_updateparam";

    KeyboardRangeSelector(const std::string& name, IParameterControllerGenerator* generator,
                          const std::vector<std::int32_t>& paramIds);

    // The factory of "kbdrangeselector". Fewer than four ids throw CException.
    static std::unique_ptr<KeyboardRangeSelector> Create(const Ground::XmlNode& node, const std::string& name,
                                                         const DeclarativeUI::UIBuildContext& context);

    // The value of the key under a centre x of point index: step / 127.
    float Quantise(int x, int index) const;
    // Moves point index's parameter to the value by the rules of that point.
    void UpdateParam(float value, int index);
    // The centre x of point index at the step.
    int PointX(int step, int index) const;
    DraggablePoint& GetPoint(int index) { return *mPoints[static_cast<std::size_t>(index)]; }

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position) override;
    void OnPointReleased(DraggablePoint* point, int index, juce::Point<int> position) override;
    void OnPointPressed(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;

private:
    int IndexOf(std::int32_t paramId) const;
    float ValueOf(int index);
    int StepOf(int index);
    // Sets the point's parameter to the value within the bounds; false when
    // that is its value already.
    bool SetClamped(float value, float low, float high, int index, bool announce);
    void Set(int index, float value);
    void Announce(int index, float value);

    std::array<std::int32_t, kPoints> mRangeParamIds{};
    std::array<std::unique_ptr<DraggablePoint>, kPoints> mPoints;
    int mDraggedPoint = kNoPoint;
    DeclarativeUI::Signal<void(int)> mBeginEdit;
    DeclarativeUI::Signal<void(int)> mEndEdit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyboardRangeSelector)
};
} // namespace Quindel::JuceQuindelLib
