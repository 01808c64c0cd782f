#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A time scale in seconds with ticks and labels in its top band, meant as
// the scrolling content of a clipping parent: a sideways drag on the band
// pans it, a vertical one zooms around the pressed point (down zooms in),
// between 1 and its maximum zoom. It sizes and moves itself for both.
class TimeRuler : public DeclarativeUI::SmartComponent
{
public:
    struct Settings
    {
        float mMaxTime = 0.0f;
        int mRulerHeight = 0;
        float mDefaultZoom = 1.0f;
        bool mZoomReset = false;
        int mMaxZoom = 256;
    };

    TimeRuler(const std::string& name, const Settings& settings);

    // The factory of "timeruler".
    static std::unique_ptr<TimeRuler> Create(const Ground::XmlNode& node, const std::string& name,
                                             const DeclarativeUI::UIBuildContext& context);

    // The zoom times the factor, never below 1; beyond the maximum nothing
    // changes. The anchored point of the content stays under its pixel.
    void SetZoom(float factor);
    void ResetZoom();
    float GetZoom() const { return mZoom; }
    int GetBaseWidth() const { return mBaseWidth; }

    // The tick step and the label step, in seconds, for a label this wide.
    static std::pair<double, double> Steps(int labelWidth, int width);
    // "%.f" for whole seconds, "%.2f" for quarters, else "%.3f".
    static std::string LabelText(double seconds);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void PaintContent(juce::Graphics& g) override;

private:
    void MoveTo(int x);

    float mMaxTime;
    int mRulerHeight;
    float mBandRatio = 0.0f;
    int mBaseWidth = 0;
    float mZoom = 1.0f;
    float mAnchorFraction = 0.0f;
    int mAnchorPixel = 0;
    int mLastScreenX = 0;
    int mLastY = 0;
    int mLastHeight = 0;
    bool mDragging = false;
    bool mZoomReset;
    float mDefaultZoom;
    int mMaxZoom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimeRuler)
};
} // namespace Quindel::JuceQuindelLib
