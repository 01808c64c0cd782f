#pragma once

#include "DeclarativeUI/Components/IDrawableComponent.h"
#include "widgets/curves/CurveSmallView.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A curve small view the user draws on: free hand and erase change the
// curve while dragging; line, exponential, sine, noise and square prepare a
// shape shown as a preview and written at the release. Every accepted
// change goes on an undo stack; the slots "SetActive", "Undo" and "Redo"
// choose the tool and walk the stack. With its mouse editing turned off
// (by a view laid over it) drags and releases change nothing.
class CurveEditor : public CurveSmallView, public DeclarativeUI::IDrawableComponent
{
public:
    enum Tool
    {
        kFreeHand,
        kLine,
        kExponential,
        kSine,
        kNoise,
        kSquare,
        kErase,
        kAfterExponential
    };

    CurveEditor(const std::string& name, IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles, juce::Colour colour,
                float glowSize, float alphaValue);

    // The factory of "curve-editor".
    static std::unique_ptr<CurveEditor> Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context);

    // The mouse's pixels to -1 ... 1 both ways, +1 up.
    juce::Point<float> PixelToValue(juce::Point<int> pixel) const;
    // The sample index of x in -1 ... 1, halves away from zero.
    int IndexOf(float x) const;
    // A straight line from a to b over the samples between them.
    void LinearFill(std::vector<float>& values, juce::Point<float> a, juce::Point<float> b) const;
    void UpdateCurvePaths();
    void PushUndo();
    void Undo();
    void Redo();

    int GetTool() const { return mTool; }
    void SetTool(int tool) { mTool = tool; }
    const std::vector<float>& GetEditBuffer() const { return mEditBuffer; }
    std::size_t GetUndoCount() const { return mUndoStack.size(); }
    std::size_t GetRedoCount() const { return mRedoStack.size(); }
    const juce::Path& GetPreviewPath() const { return mPreviewPath; }
    const juce::Path& GetFillPath() const { return mFillPath; }
    bool IsPreviewActive() const { return mPreviewActive; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    void ApplyTool(juce::Point<float> point);
    void WriteCurve(const std::vector<float>& curve, bool notify);
    int RangeFrom() const { return IndexOf(mRange[0]); }
    int RangeTo() const { return IndexOf(mRange[1]); }

    juce::Path mPreviewPath;
    juce::Path mFillPath;
    int mTool = kFreeHand;
    float mCurvature = 1.0f;
    juce::Colour mPreviewColour;
    bool mPreviewActive = false;
    bool mFreeDrawing = false;
    bool mUndoRedoPending = false;
    juce::Point<float> mLastPoint;
    juce::Point<float> mStartPoint;
    std::vector<float> mEditBuffer;
    std::deque<std::vector<float>> mUndoStack;
    std::deque<std::vector<float>> mRedoStack;
    // x from, x to (from <= to), y at x from, y at x to.
    std::array<float, 4> mRange{};
    // x from, x to, release x, release y.
    std::array<float, 4> mLastRange{};
    std::uint32_t mNoiseSeed = 0;
    bool mLoaded = false;
    float mGlowSize;
    float mAlphaValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CurveEditor)
};
} // namespace Quindel::JuceQuindelLib
