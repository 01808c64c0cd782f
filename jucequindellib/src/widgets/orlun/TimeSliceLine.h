#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "math/mapping/Mapping.h"
#include "widgets/envelopes/DraggablePoint.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The time slices of a sound on a time axis: a point per slice of the
// leading run of existing slices, a delay anchor between neighbours, a
// selected slice, inserts by click, moves by drag and store, paste, delete
// and reset by slots. Each slice holds a delay and a span after its
// predecessor and a 448-byte frame per partial. Everything lives in
// parameters; no operation opens an edit gesture. While no partial is
// current (step 0) nothing per partial is read or written.
class TimeSliceLine : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::IViewControlled,
                      public DraggablePoint::Owner
{
public:
    static constexpr int kSlices = 51;
    static constexpr int kPartials = 12;
    static constexpr int kFrameSize = 448;
    static constexpr int kGivenIds = 9;
    static constexpr int kListSize = 804;
    static constexpr const char* kFrameChangedSignal = "FramChanged";
    static constexpr const char* kStoreSlot = "StoreSlice";
    static constexpr const char* kPasteSlot = "PasteSlice";
    static constexpr const char* kDeleteSlot = "DeleteSlice";
    static constexpr const char* kResetSlot = "ResetSelectedSlice";
    static constexpr const char* kSlicePointName = "TimeSliceDragPoint";
    static constexpr const char* kDelayAnchorName = "TimeSliceDragDelayAnchor";

    // The positions of the expanded list.
    static constexpr int kPartialPosition = 0;
    static constexpr int kSelectedPosition = 1;
    static constexpr int kExistsPosition = 2;
    static constexpr int kDelayPosition = 53;
    static constexpr int kSpanPosition = 104;
    static constexpr int kFramePosition = 155;
    static constexpr int kPlaybackFramePosition = 767;
    static constexpr int kPlaybackFractionPosition = 779;
    static constexpr int kPartialSelectionPosition = 791;

    TimeSliceLine(const std::string& name, IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, int maxTime);
    ~TimeSliceLine() override;

    // The factory of "timesliceline". Fewer than nine ids, or a "max_time"
    // of the node itself that is missing or not above 0, throw CException.
    static std::unique_ptr<TimeSliceLine> Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context);
    // The 804 positions from the nine base ids.
    static std::vector<std::int32_t> ExpandParamIds(const std::vector<std::int32_t>& given);

    int SliceIndexAt(int x) const;
    int SliceX(int slice) const;
    void InsertSliceAt(int x);
    void SelectSlice(int slice, bool notify);
    // From the slice (-1: the clipboard) to the slice; false when refused.
    bool CopySlice(int source, int destination);
    void StoreSlice();
    void DeleteSlice();
    void ResetSelectedSlice();

    int GetPointCount() const { return static_cast<int>(mSlicePoints.size()); }
    DraggablePoint& GetSlicePoint(int index) { return *mSlicePoints[static_cast<std::size_t>(index)]; }
    DraggablePoint& GetDelayAnchor(int index) { return *mDelayAnchors[static_cast<std::size_t>(index)]; }
    int GetSelectedSlice() const { return mSelectedSlice; }
    int GetCurrentPartial() const { return mCurrentPartial; }
    std::pair<float, float> GetSliceTimes(int slice) const { return mSliceTimes[static_cast<std::size_t>(slice)]; }
    // The playback dot's bounds; none while it has no slice after it.
    std::optional<juce::Rectangle<float>> PlaybackDot() const;

    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position) override;
    void OnPointPressed(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;
    void OnPointMouseEnter(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void OnPointMouseExit(DraggablePoint* point, int index, const juce::MouseEvent& event) override;

private:
    std::int32_t IdAt(int position) const { return mParamIds[static_cast<std::size_t>(position)]; }
    float ValueAt(int position);
    // A time from a normalised value; no number reads as 0.
    float TimeOf(float value) const;
    float Normalised(float time) const { return mTimeMapping.ValueToNormalized(time); }
    float MaxSpan() const { return mTimeMapping.NormalizedToValue(1.0f); }
    void Write(int position, float value, bool notify);
    bool HasPartial() const { return mCurrentPartial >= 1 && mCurrentPartial <= kPartials; }
    int FramePosition(int slice) const { return kSpanPosition + kSlices * mCurrentPartial + slice; }
    float TimeToPixels(float time) const;
    float PixelsToTime(float pixels) const;
    int CentreX(int point) const;
    int Middle() const { return getHeight() / 2; }
    int SlicePointSize() const;
    int DelayAnchorSize() const;
    bool IsAnchor(const DraggablePoint* point) const;
    void ReadSlices();
    void AppendPoint(int slice, int x);
    void RebuildPoints();
    void UpdatePositions(int start);
    void DragSlicePoint(int index, int x);
    void DragDelayAnchor(int index, int x);

    int mMaxTime;
    int mReferenceHeight = 0;
    std::vector<std::int32_t> mParamIds;
    std::array<std::pair<float, float>, kSlices> mSliceTimes{};
    std::bitset<kSlices> mSliceExists;
    std::vector<std::unique_ptr<DraggablePoint>> mSlicePoints;
    std::vector<std::unique_ptr<DraggablePoint>> mDelayAnchors;
    int mSelectedSlice = 0;
    int mCurrentPartial = 0;
    std::array<char, kFrameSize> mClipboard{};
    int mClipboardSize = 0;
    int mPlaybackFrame = 0;
    float mPlaybackFraction = 0.0f;
    MappingTools::Mapping mTimeMapping{0.0f, 1.0f, "linear", -1};
    DeclarativeUI::Signal<void()> mFrameChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimeSliceLine)
};
} // namespace Quindel::JuceQuindelLib
