#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/envelopes/DraggablePoint.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// The settings "multipointenvelopeditor" reads beyond its parameters.
struct MultiPointEnvelopAttributes
{
    juce::Colour mSegmentColour;
    juce::Colour mCursorColour;
    int mCursorWidth = 4;
    float mCursorRate = 50.0f;
    // The time axis in seconds and the value axis.
    float mMinX = 0.0f;
    float mMaxX = 40.0f;
    float mMinY = -1.0f;
    float mMaxY = 1.0f;
    // The parameter value of the strongest bend.
    float mMaxTension = 10.0f;
};

// A free-form envelope: breakpoints as draggable points, each stored in a
// data parameter of two floats, joined by segments whose bend the user sets
// with a handle. A left click on the background inserts a point, a right
// click on a point removes it, a double click puts a point on the zero line
// or straightens a segment; a run parameter sweeps a play cursor across.
class MultiPointEnvelopEditor : public DeclarativeUI::SmartComponent,
                                public DeclarativeUI::IViewControlled,
                                public DraggablePoint::Owner,
                                public juce::Timer
{
public:
    // The handle of one segment, dragged up or down to bend it.
    class BendableSegment : public DeclarativeUI::SmartComponent
    {
    public:
        static constexpr int kWidth = 22;
        static constexpr int kHeight = 34;

        BendableSegment(MultiPointEnvelopEditor& editor, int index);

        float GetTension() const { return mTension; }
        void SetTension(float tension) { mTension = tension; }

        void mouseDown(const juce::MouseEvent& event) override;
        void mouseDrag(const juce::MouseEvent& event) override;
        void mouseDoubleClick(const juce::MouseEvent& event) override;
        void PaintContent(juce::Graphics& g) override;

    private:
        MultiPointEnvelopEditor& mEditor;
        int mIndex;
        float mTension = 0.0f;
        juce::Point<int> mDragStart;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BendableSegment)
    };

    static constexpr int kPointSize = 26;
    // The name of the parameter that holds the share of breakpoints in use.
    static constexpr const char* kLastActiveParamName = "EnvelopLastActivePointIndex";

    // paramIds: the breakpoints' ids (the first pointCount), the segments'
    // ids, then the run parameter's id last. Without a lastActiveParamId
    // (-1), the parameter named kLastActiveParamName among the segments' ids
    // is it, when there is one. Throws std::logic_error with fewer than two
    // breakpoint ids or without a segment id.
    MultiPointEnvelopEditor(const std::string& name, IParameterControllerGenerator* generator,
                            const std::vector<std::int32_t>& paramIds, int pointCount, std::int32_t runParamId,
                            std::int32_t lastActiveParamId, const MultiPointEnvelopAttributes& attributes);
    ~MultiPointEnvelopEditor() override;

    // The factory of "multipointenvelopeditor".
    static std::unique_ptr<MultiPointEnvelopEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context);

    int GetPointCount() const { return static_cast<int>(mPoints.size()); }
    DraggablePoint& GetPoint(int index) const { return *mPoints[static_cast<std::size_t>(index)]; }
    int GetSegmentCount() const { return static_cast<int>(mSegments.size()); }
    BendableSegment& GetSegment(int index) const { return *mSegments[static_cast<std::size_t>(index)]; }
    int GetLastActive() const { return mLastActive; }
    float GetCursorPosition() const { return mCursorPos; }
    const MultiPointEnvelopAttributes& GetAttributes() const { return mAttributes; }
    const std::vector<float>& GetVerticalDashes() const { return mVerticalDashes; }
    const std::vector<float>& GetHorizontalDashes() const { return mHorizontalDashes; }
    // The curve through the breakpoints in use, as it is drawn (before it
    // is closed for the fill), and the vertical joins of equal x.
    juce::Path BuildCurve(std::vector<juce::Line<float>>& verticals) const;
    // "400 ms" below 10 seconds, else "20.000 s".
    static std::string FormatTime(float seconds);

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

    void OnPointPressed(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;
    void OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position) override;
    void OnPointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;

    void timerCallback() override;

private:
    void ReadPoint(int index, const DataBlock& data);
    void CreatePoint();
    void ReadTension(int index, float value);
    void InsertPoint(juce::Point<int> position);
    void RemovePoint(int index);
    void ArrangePoints(bool sort);
    void PlaceSegment(int index);
    void PlaceSegmentsUpTo(int count);
    void PlaceSegmentsAround(int point);
    void DragSegment(int index, int wantedCentreY);
    void StraightenSegment(int index);
    void WriteLastActive();
    void WritePoint(int index);
    void WriteTension(int index);
    void WritePointsInUse();
    void WritePointsFromLastActive();
    void ShowPosition(juce::Point<int> position);
    void SetLabel(DeclarativeUI::SmartComponent* label, const std::string& text);
    int CentreY(int point) const { return mPoints[static_cast<std::size_t>(point)]->GetCentre().y; }
    float Scale() const;

    DeclarativeUI::SmartComponent* mXLabel = nullptr;
    DeclarativeUI::SmartComponent* mYLabel = nullptr;
    DeclarativeUI::SmartComponent* mCursorLabel = nullptr;
    std::int32_t mRunParamId;
    std::vector<float> mVerticalDashes;
    std::vector<float> mHorizontalDashes;
    MultiPointEnvelopAttributes mAttributes;
    float mCursorPos = -1.0f;
    int mReferenceHeight = 0;
    std::vector<std::int32_t> mPointParamIds;
    std::vector<std::int32_t> mSegmentParamIds;
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
    std::vector<std::unique_ptr<BendableSegment>> mSegments;
    int mLastActive = 0;
    std::int32_t mLastActiveParamId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultiPointEnvelopEditor)
};
} // namespace Quindel::JuceQuindelLib
