#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class Button;

// Shows one of its children (the attached component) in a viewport, so that
// it can be larger than the widget and scrolled. A drag zooms the content
// around the press point (with shift, its height), two optional buttons zoom
// by steps, a plain drag scrolls sideways, and a child being dragged can make
// the view scroll by itself. The content is never smaller than the widget.
class ZoomableComponent : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public juce::Timer
{
public:
    enum Axis
    {
        kVertical = 0,
        kHorizontal = 1
    };

    static constexpr const char* kViewportName = "Viewport";
    static constexpr const char* kZoomInButtonName = "h_zoom_in";
    static constexpr const char* kZoomOutButtonName = "h_zoom_out";
    static constexpr double kZoomInStep = 1.1;
    static constexpr double kZoomOutStep = 0.9;
    static constexpr int kAutoScrollIntervalMs = 20;
    // The largest zoomed side: far beyond any screen, and where the pixel
    // arithmetic is still exact.
    static constexpr int kMaxContentSize = 1 << 20;

    // attachedName: the child shown; controllerName: the part of it whose
    // mouse events zoom and scroll (empty: the attached component itself).
    ZoomableComponent(const std::string& name, const std::string& attachedName, const std::string& controllerName,
                      bool zooming, bool stretchWidth, bool buttonCombos, bool scrollXOnDrag);
    ~ZoomableComponent() override;

    // The factory of "zoomablecomponent"; it reads only the element's own
    // attributes.
    static std::unique_ptr<ZoomableComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                     const DeclarativeUI::UIBuildContext& context);

    // Scales the attached component along the axis around the pivot (in the
    // widget's coordinates), never below the widget's size. A factor that is
    // not a positive finite number changes nothing.
    void Zoom(int axis, double factor, juce::Point<int> pivot);

    DeclarativeUI::SmartComponent* GetAttachedComponent();
    const std::string& GetAttachedComponentName() const { return mAttachedName; }
    // The part of the content that the viewport shows, in its coordinates.
    juce::Rectangle<int> GetViewArea() const;
    // Scrolls when (x, y), in the content's coordinates, lies within the edge
    // distance of the view's border, by at most the speed.
    void AutoScroll(int x, int y, int edgeDistance, int maximumSpeed);
    juce::Viewport& GetViewport() { return *mViewport; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // One step of the automatic scrolling, every 20 ms while it runs.
    void timerCallback() override;

private:
    void ChildDraggedY(int y);
    void StretchToWidth(juce::Component& attached);
    // The event's press point in the widget's coordinates, in whole pixels.
    juce::Point<int> PivotOf(const juce::MouseEvent& event);
    Button* FindZoomButton(const char* name);

    std::unique_ptr<juce::Viewport> mViewport;
    std::string mAttachedName;
    std::string mControllerName;
    bool mZooming;
    bool mZoomDragging = false;
    bool mStretchWidth;
    juce::Point<float> mPressScreenPosition;
    int mLastX = -1;
    int mLastY = -1;
    int mAutoScrollY = 0;
    Button* mZoomInButton = nullptr;
    Button* mZoomOutButton = nullptr;
    bool mButtonCombos;
    bool mScrollXOnDrag;
    double mAspectRatio = -1.0;
    double mLastAspectRatio = -1.0;
    // The component whose mouse events (and its children's) arrive here.
    juce::Component* mController = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoomableComponent)
};
} // namespace Quindel::JuceQuindelLib
