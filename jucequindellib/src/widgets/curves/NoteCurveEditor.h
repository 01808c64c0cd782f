#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/curves/NoteCurveRecord.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// A curve across the 128 MIDI notes: up to 32 draggable points joined by
// exponential segments bent with small handles. The points live in one data
// parameter, the curve's value at each note goes to a second one, and 128
// marker parameters flash a fading marker at the notes played.
class NoteCurveEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kNoteCount = 128;
    static constexpr int kParameterCount = kNoteCount + 2;
    static constexpr int kFadeSteps = 20;
    static constexpr int kFadeInterval = 60;

    // One point of the curve.
    class DraggablePoint : public DeclarativeUI::SmartComponent
    {
    public:
        DraggablePoint(NoteCurveEditor& editor, int index);
        void SetIndex(int index) { mIndex = index; }
        juce::Point<int> GetCentre() const;

        void mouseDown(const juce::MouseEvent& event) override;
        void mouseDrag(const juce::MouseEvent& event) override;
        void PaintContent(juce::Graphics& g) override;

    private:
        NoteCurveEditor& mEditor;
        int mIndex;
        juce::Point<int> mDragStart;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DraggablePoint)
    };

    // The handle that bends one segment.
    class BendableSegment : public DeclarativeUI::SmartComponent
    {
    public:
        BendableSegment(NoteCurveEditor& editor, int index, float bend);
        void SetIndex(int index) { mIndex = index; }
        float GetBend() const { return mBend; }
        void SetBend(float bend) { mBend = bend; }

        void mouseDown(const juce::MouseEvent& event) override;
        void mouseDrag(const juce::MouseEvent& event) override;
        void PaintContent(juce::Graphics& g) override;

    private:
        NoteCurveEditor& mEditor;
        int mIndex;
        float mBend;
        juce::Point<int> mDragStart;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BendableSegment)
    };

    // What the curve's drawing is made of: the glow path, the 2-pixel joins
    // of points sharing an x, and the anti-aliased steps (x, from y, to y).
    struct CurveDrawing
    {
        juce::Path mGlow;
        std::vector<juce::Line<float>> mVerticals;
        std::vector<std::array<float, 3>> mSteps;
    };

    // Throws CException unless exactly 130 ids are given: 128 markers, the
    // points' data parameter and the note values' one.
    NoteCurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, juce::Colour curveColour, juce::Colour gridColour);
    ~NoteCurveEditor() override;

    // The factory of "notecurveeditor".
    static std::unique_ptr<NoteCurveEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context);

    int AddPoint(float rx, float ry, bool withSegment, float bend);
    int AddSegment(int index, float bend);
    void RemovePoint(int index);
    void MovePoint(int index, int left, int top);
    void DragSegment(int index, int top);
    void PlaceHandle(int index);
    void SetBendFromHandle(int index, bool store);
    void ResetPoints();
    void ClearPoints();
    // Replaces the points by the record's; a record that does not hold a
    // valid curve is logged as corrupted and gives the flat default.
    bool LoadPoints(const DataBlock& record);
    void StorePoints();
    void ComputeNoteValues();

    int GetPointCount() const { return static_cast<int>(mPoints.size()); }
    DraggablePoint& GetPoint(int index) const { return *mPoints[static_cast<std::size_t>(index)]; }
    int GetSegmentCount() const { return static_cast<int>(mSegments.size()); }
    BendableSegment& GetSegment(int index) const { return *mSegments[static_cast<std::size_t>(index)]; }
    int GetPointSize() const { return mPointSize; }
    int GetMarkerHeight(int note) const { return mMarkerHeights[static_cast<std::size_t>(note)]; }
    int GetFadeCounter(int note) const { return mFadeCounters[static_cast<std::size_t>(note)]; }
    // The record the points make now.
    NoteCurveRecord MakeRecord() const;
    CurveDrawing BuildCurve() const;
    // The note's x: trunc(note / 127 x width).
    int NoteX(int note) const;
    // "C-2" for note 0, one octave more every 12 notes.
    static std::string OctaveLabel(int note);

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;
    void timerCallback() override;

private:
    void Renumber();
    juce::Point<int> Centre(int point) const { return mPoints[static_cast<std::size_t>(point)]->GetCentre(); }
    float SegmentBend(int index) const;
    // The levels of the segment's points; false when there is no such
    // segment or both lie at one level, so that no handle bends it.
    bool BendableLevels(int index, int& y0, int& y1) const;
    void PlaceHandlesAround(int point);
    void StoreAndCompute();
    void PaintMarkers(juce::Graphics& g) const;
    void PaintGrid(juce::Graphics& g);
    void PaintCurve(juce::Graphics& g) const;

    std::vector<std::int32_t> mMarkerParamIds;
    std::int32_t mPointsParamId;
    std::int32_t mNoteValuesParamId;
    std::array<int, kNoteCount> mFadeCounters{};
    std::array<int, kNoteCount> mMarkerHeights{};
    std::deque<std::unique_ptr<DraggablePoint>> mPoints;
    std::deque<std::unique_ptr<BendableSegment>> mSegments;
    juce::Colour mCurveColour;
    juce::Colour mGridColour;
    int mReferenceHeight = 0;
    int mReferencePointSize = 60;
    int mPointSize = 60;
    int mHandleWidth = 0;
    int mHandleHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NoteCurveEditor)
};
} // namespace Quindel::JuceQuindelLib
