#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class XYParameterPin;

// The settings "basiccurveeditor" and "velocitycurveeditor" read.
struct CurveEditorAttributes
{
    // Keep the visible points in strictly increasing x order.
    bool mSeqXAxisConstraint = false;
    // Pin the first point to the left edge, the last one to the right edge.
    bool mFirstXAxisFixed = false;
    bool mLastXAxisFixed = false;
    // Pixels left free around every point at the reference height; 0: none.
    int mGapSize = 0;

    static CurveEditorAttributes Read(const Ground::XmlNode& node, const std::string& name,
                                      const DeclarativeUI::UIBuildContext& context);
};

// A polyline through its XYParameterPin children (in declaration order,
// visible ones only) over a shaded area down to the bottom edge. The pins
// move themselves; the editor listens, limits how far each may move
// horizontally and redraws.
class BasicCurveEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    using Points = std::vector<std::pair<float, float>>;

    BasicCurveEditor(const std::string& name, const CurveEditorAttributes& attributes);
    ~BasicCurveEditor() override;

    // The factory of "basiccurveeditor".
    static std::unique_ptr<BasicCurveEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    // The (x, y) values of the visible pins, up to the first child that is
    // not a pin.
    Points GetPoints();
    // Gives the pins the points (clamped to 0..1): the first ones in order,
    // the last point to the last pin and to the hidden pins before it.
    void SetPoints(const Points& points);
    void ApplyXConstraints();
    void ConstrainNeighbours(XYParameterPin& pin);
    // Rebuilds both paths from the visible pins' centres and repaints.
    void UpdateCurve();

    bool IsModified() const { return mModified; }
    void SetModified(bool modified) { mModified = modified; }
    const juce::Path& GetCurvePath() const { return mCurvePath; }
    const juce::Path& GetFillPath() const { return mFillPath; }
    int GetReferenceHeight() const { return mReferenceHeight; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentMoved(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

protected:
    // The height over the reference height: line widths and gaps follow it.
    float Scale() const;

private:
    XYParameterPin* PinAt(unsigned index);
    // The bound, or none when it lies outside the pin's parent.
    int Bound(int value) const;
    std::vector<juce::Point<int>> VisibleCentres();
    bool BuildGappedCurve(const std::vector<juce::Point<int>>& centres);
    void StopListening();

    CurveEditorAttributes mAttributes;
    juce::Path mCurvePath;
    juce::Path mFillPath;
    int mReferenceHeight = 0;
    bool mModified = true;
    std::vector<DeclarativeUI::SmartComponent*> mWatched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BasicCurveEditor)
};
} // namespace Quindel::JuceQuindelLib
