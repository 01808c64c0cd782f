#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "math/mapping/Mapping.h"
#include "widgets/sliders/SliderAttribute.h"
#include "widgets/sliders/SliderTimerReset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentManager;
class IParameterControllerGenerator;

// The library's continuous control: a knob, fader, bar, draggable number or
// draggable icon bound to a parameter. A drag moves the value by the mouse
// travel from the press (250 pixels for the whole range, 4000 in fine mode),
// quantised to the parameter's steps or to the decimals on display; a
// double-click resets it; a release can walk it back to the default. The
// position is the value, or its mirror when the slider is reversed. Every
// value the slider sets goes through SetValueFromPosition.
class Slider : public DeclarativeUI::SmartComponent,
               public DeclarativeUI::IViewControlled,
               public juce::TextEditor::Listener
{
public:
    Slider(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
           std::int32_t paramId);
    Slider(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
           const std::vector<std::int32_t>& paramIds);
    ~Slider() override;

    // The factory of "knob" and "fader".
    static std::unique_ptr<Slider> Create(const Ground::XmlNode& node, const std::string& name,
                                          IMidiAssignmentManager* midiManager,
                                          const DeclarativeUI::UIBuildContext& context);
    // The slider attributes of the element, on the node, then on its style.
    // Throws CException for a missing mapping range, an image without a
    // readable frame count or a malformed curve tag.
    static SliderAttribute GetSliderAttribute(const Ground::XmlNode& node,
                                              const DeclarativeUI::UIBuildContext& context);
    // Takes the settings and the bound parameter's steps and mapping. Throws
    // CException for a discrete value offset on a continuous parameter.
    void SetSliderAttribute(const SliderAttribute& attribute);

    // Quantises the position's value and writes it, with notification.
    virtual void SetValueFromPosition(float position);
    // The mouse travel in pixels for the whole range; sets the fine mode.
    virtual float GetDragRange(const juce::MouseEvent& event);
    // The bound value, limited to 0 ... 1, as a position.
    float GetPosition();
    void ShowValueEditor(bool show);

    // Written by the components that drive sliders by hand; never reset here.
    void SetDragSuspended(bool suspended) { mDragSuspended = suspended; }
    bool IsDragSuspended() const { return mDragSuspended; }
    void SetPressOnCursorDoesNotJump(bool doesNotJump) { mPressOnCursorDoesNotJump = doesNotJump; }
    bool IsPressOnCursorDoesNotJump() const { return mPressOnCursorDoesNotJump; }
    // Applies the press-jump rules of a press at the event, without opening
    // an edit: for a gesture handed on from another slider.
    void JumpToPress(const juce::MouseEvent& event);

    // The value editor's colours while it is open; transparent white: none.
    void SetFocusedColours(juce::Colour background, juce::Colour border);
    // A double-click on a draggable text opens the editor.
    void SetTypingEnabled(bool enabled) { mTypingEnabled = enabled; }

    SliderStyle GetStyle() const { return mStyle; }
    bool IsReversed() const { return mReverse; }
    int GetImageCount() const { return mImageCount; }
    // -1 for a continuous parameter.
    float GetStepCount() const { return mStepCount; }
    int GetStripFrameNumber() const { return mStripFrameNumber; }
    float GetGhostPosition() const { return mGhostPosition; }
    int GetGhostFrameNumber() const { return mGhostFrameNumber; }
    float GetFineRemainder() const { return mFineRemainder; }
    bool IsFineMode() const { return mFineMode; }
    const MappingTools::Mapping& GetDisplayMapping() const { return mDisplayMapping; }
    TimerReset& GetResetTimer() { return mTimerReset; }
    // Null unless the style is the draggable text.
    juce::TextEditor* GetValueEditor() const { return mValueEditor.get(); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void inputAttemptWhenModal() override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    void SetSizeFromImage(const std::string& attributeName) override;
    std::map<std::string, std::string> GetProperties() override;
    bool SetProperties(const std::map<std::string, std::string>& properties) override;

    void OnParameterChanged(std::int32_t paramId) override;
    void SetGhostValue(std::int32_t paramId, float value) override;
    std::string FormatValue(std::int32_t paramId) override;

    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // The key the slider's image or strip is stored under.
    static constexpr const char* kImageKey = "image";

protected:
    // Loads the image or strip the attribute names; throws CException
    // "Can't find image ..." + " for " + kind + " " + name when it is missing.
    void LoadImage(const SliderAttribute& attribute, const std::string& kind, const char* place);
    // The strip frame of that number, the single image for frame 1 of a
    // one-image slider; invalid when there is none.
    juce::Image GetStripFrame(const std::string& attributeName, int number);
    void DrawImageStrip(juce::Graphics& g, const std::string& attributeName);
    void DrawCursor(juce::Graphics& g, float position);
    // The step count of the active parameter. Throws CException for a
    // discrete value offset on a continuous parameter.
    void UpdateStepCount();
    // Whether the mouse is over the slider itself (not its children).
    virtual bool IsHovered();
    // The end of a gesture: the edit closes and the listeners hear the release.
    void FinishGesture(const juce::MouseEvent& event);
    void SetFineMode(bool fine) { mFineMode = fine; }

    // Pixels of mouse travel for the whole range, plain and fine.
    static constexpr float kDragRange = 250.0f;
    static constexpr float kFineDragRange = 4000.0f;

private:
    // The position of a value, and back.
    float PositionOf(float value) const { return mReverse ? 1.0f - value : value; }
    // The display value's fine digits beyond the coarse ones.
    float FineRemainderOf(float displayValue) const;
    void UpdateFineRemainder();
    // Height over reference height: how the pixel settings scale.
    float HeightScale() const;
    bool IsHorizontal() const { return mStyle >= kHorizontalFader && mStyle <= kHorizontalFaderAndBar; }
    bool IsMidiLearnShown();
    void LogDrag(float range, float distance);
    void CreateValueEditor();
    // The editor's font and colours once the drawable is read.
    void UpdateValueEditorLook();
    // The editor over the whole slider, its font no higher than it.
    void FitValueEditor();
    // The value of a typed text as a position; throws the conversion's
    // std::invalid_argument or std::out_of_range.
    float PositionOfTypedText(const std::string& text) const;
    void CloseValueEditor();
    bool HasFocusedColour() const;

    void PaintVectorBar(juce::Graphics& g, float position);
    void PaintVerticalBar(juce::Graphics& g, float position);
    void PaintHorizontalBar(juce::Graphics& g, float position);
    void PaintText(juce::Graphics& g);
    void PaintIcon(juce::Graphics& g, float position);
    // The bar's thickness and start across the slider's cross size.
    std::pair<int, int> BarAcross(int crossSize) const;

    int mImageCount = 0;
    float mStepCount = -1.0f;
    float mGuiOldValueNormalized = 0.0f;
    SliderStyle mStyle = kRotaryKnob;
    bool mReverse = false;
    bool mCircular = false;
    int mFaderCursorSize = 0;
    MappingTools::Mapping mDisplayMapping{0.0f, 1.0f, "linear", -1};
    float mFineRemainder = 0.0f;
    bool mFineMode = false;
    bool mFineTune = true;
    bool mFollowMouse = false;
    TimerReset mTimerReset;
    bool mDragSuspended = false;
    bool mPressOnCursorDoesNotJump = true;
    int mDiscreteValueOffset = 0;
    float mOrigin = 0.0f;
    int mStripFrameNumber = 1;
    DeclarativeUI::Signal<void(double, double)> mValueScaledChanged;
    std::unique_ptr<juce::TextEditor> mValueEditor;
    juce::Colour mFocusedBackgroundColour = Ground::kNoColour;
    juce::Colour mFocusedBorderColour = Ground::kNoColour;
    bool mTypingEnabled = false;
    bool mShowGhost = false;
    float mGhostPosition = -1.0f;
    int mGhostFrameNumber = 1;
    float mInnerWidth = 1.0f;
    int mShift = 0;
    int mReferenceHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Slider)
};
} // namespace Quindel::JuceQuindelLib
