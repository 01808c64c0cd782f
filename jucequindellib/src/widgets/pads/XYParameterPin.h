#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// A handle inside its parent bound to two parameters: its horizontal place
// shows the first one's normalised value, its vertical place the second's
// (0 at the bottom, 1 at the top), and dragging it sets both. An owning
// editor may bound the left and top edges of a drag in parent pixels.
class XYParameterPin : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    // No bound on that edge.
    static constexpr int kNoLimit = -1;

    // Throws CException when fewer than two parameters are bound.
    XYParameterPin(const std::string& name, IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds);

    // The factory of "xyparameterpin".
    static std::unique_ptr<XYParameterPin> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Stores both values, writes them without notification and moves there.
    void SetValues(float x, float y);
    float GetValueX() const { return mValueX; }
    float GetValueY() const { return mValueY; }
    const std::vector<std::int32_t>& GetParamIds() const { return mParamIds; }

    // kNoLimit leaves that side free.
    void SetHorizontalLimits(int minX, int maxX);
    void SetVerticalLimits(int minY, int maxY);
    int GetMinX() const { return mMinX; }
    int GetMaxX() const { return mMaxX; }

    // Reads both values and moves the pin where they put it in its parent.
    void OnParameterChanged(std::int32_t paramId) override;

    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void parentSizeChanged() override;
    void ResizeChildren() override;
    bool ShouldSaveBounds() override { return false; }

private:
    // Looked up on each use: the pin may be built before it has a parent.
    DeclarativeUI::SmartComponent* Parent() const;
    // The value of a place along one axis; the kept value when the parent
    // leaves no room to move along it.
    static float ValueAt(int place, int room, float kept);

    std::vector<std::int32_t> mParamIds;
    float mValueX = 0.0f;
    float mValueY = 0.0f;
    int mDragStartX = 0;
    int mDragStartY = 0;
    int mMinX = kNoLimit;
    int mMaxX = kNoLimit;
    int mMinY = kNoLimit;
    int mMaxY = kNoLimit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XYParameterPin)
};
} // namespace Quindel::JuceQuindelLib
