/*
 * Shows an attached child in a viewport that scrolls and zooms it. After loading, the child moves
 * from the widget into the viewport, and the widget starts listening to the mouse on the
 * controller and to the two zoom buttons. A press decides whether the drag zooms; each drag step
 * then feeds its vertical movement to Zoom and its horizontal movement to the scroll position.
 * Resizing the widget refits the viewport and, if asked, stretches the content to the width. A
 * child that reports a vertical drag through the slot starts a timer that scrolls until the view
 * stops moving.
 */
#include "widgets/windows/ZoomableComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kAttachedComp = "attached_comp";
constexpr const char* kControllerComp = "controller_comp";
constexpr const char* kZooming = "zooming";
constexpr const char* kStretchWidth = "stretch-width";
constexpr const char* kShowScrollbar = "show-scrollbar";
constexpr const char* kScrollWithoutBar = "scroll-without-bar";
constexpr const char* kScrollbarWidth = "scrollbar-width";
constexpr const char* kButtonCombos = "button-combos";
constexpr const char* kScrollXOnDrag = "scroll-x-on-drag";
constexpr const char* kVerticalOnly = "vertical";
constexpr const char* kHorizontalOnly = "horizontal";
constexpr const char* kZoomableComponentListenerSuffix = "_Listener";
constexpr const char* kChildDraggedYSlot = "ChildDraggedY";
// A stretched height this close to the widget's takes the widget's, so that
// a scroll bar does not appear for a few pixels.
constexpr int kStretchTolerance = 2;
constexpr int kAutoScrollEdge = 10;
constexpr int kAutoScrollSpeed = 100;

// The zoomed length of one side: at least the widget's, at most the largest content.
int ZoomedLength(int length, double factor, int minimum)
{
    const int zoomed = Ground::TruncatedInt(length * factor);
    // The minimum is applied last: 400 times 1.25 is 500, but a widget 600 long gives 600.
    return std::max(std::min(zoomed, ZoomableComponent::kMaxContentSize), minimum);
}
} // namespace

ZoomableComponent::ZoomableComponent(const std::string& name, const std::string& attachedName,
                                     const std::string& controllerName, bool zooming, bool stretchWidth,
                                     bool buttonCombos, bool scrollXOnDrag)
    : SmartComponent(name), ISmartComponentListener(name + kZoomableComponentListenerSuffix),
      mViewport(std::make_unique<juce::Viewport>(kViewportName)), mAttachedName(attachedName),
      mControllerName(controllerName), mZooming(zooming), mStretchWidth(stretchWidth), mButtonCombos(buttonCombos),
      mScrollXOnDrag(scrollXOnDrag)
{
    RegisterSlot(kChildDraggedYSlot, DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this](int y) { ChildDraggedY(y); }));
}

ZoomableComponent::~ZoomableComponent()
{
    // The buttons and the content die with the base part, after this
    // listener: they must not call back into it.
    for (Button* button : {mZoomInButton, mZoomOutButton})
        if (button != nullptr)
            button->RemoveListener(this);
    if (mController != nullptr)
        mController->removeMouseListener(this);
    // The viewport does not own the content, so this detaches it without deleting it.
    mViewport->setViewedComponent(nullptr, false);
}

std::unique_ptr<ZoomableComponent> ZoomableComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    auto component = std::make_unique<ZoomableComponent>(
        name, reader.Text(kAttachedComp), reader.Text(kControllerComp), reader.BoolOr(kZooming, true),
        reader.BoolOr(kStretchWidth, false), reader.BoolOr(kButtonCombos, true), reader.BoolOr(kScrollXOnDrag, true));
    bool vertical = true;
    bool horizontal = true;
    if (reader.Has(kShowScrollbar))
    {
        // Either a direction, which hides the other bar, or a boolean for both bars; without the
        // attribute both are shown.
        const std::string shown = reader.Text(kShowScrollbar);
        if (shown == kVerticalOnly)
            horizontal = false;
        else if (shown == kHorizontalOnly)
            vertical = false;
        else
            vertical = horizontal = reader.Bool(kShowScrollbar);
    }
    // Lets the content scroll in a direction whose bar is hidden.
    const bool scrollWithoutBar = reader.BoolOr(kScrollWithoutBar, true);
    juce::Viewport& viewport = component->GetViewport();
    viewport.setScrollBarsShown(vertical, horizontal, scrollWithoutBar, scrollWithoutBar);
    // A thickness of 0 makes the viewport use the look-and-feel's default.
    viewport.setScrollBarThickness(reader.TruncatedOr(kScrollbarWidth, 0, Ground::kPixelRange));
    return component;
}

DeclarativeUI::SmartComponent* ZoomableComponent::GetAttachedComponent()
{
    // Looked up at each use; zooming and stretching rely on the name still being found after the
    // content has moved into the viewport.
    return GetChild(mAttachedName, false);
}

juce::Rectangle<int> ZoomableComponent::GetViewArea() const
{
    return mViewport->getViewArea();
}

void ZoomableComponent::AutoScroll(int x, int y, int edgeDistance, int maximumSpeed)
{
    if (GetAttachedComponent() == nullptr)
        return;
    // The position comes in the content's coordinates while the viewport expects its own: x 350
    // with the view at 300 becomes 50.
    const juce::Point<int> view = mViewport->getViewPosition();
    mViewport->autoScroll(x - view.x, y - view.y, edgeDistance, maximumSpeed);
}

Button* ZoomableComponent::FindZoomButton(const char* name)
{
    // Null for a missing child or one of another type; the widget then works without that button.
    auto* button = dynamic_cast<Button*>(GetChild(name, false));
    if (button != nullptr)
    {
        button->toFront(false);
        button->AddListener(this);
    }
    return button;
}

void ZoomableComponent::UpdateAfterChildrenLoading()
{
    SmartComponent* attached = GetAttachedComponent();
    if (attached == nullptr)
        return;
    // Read before the removal, so that the viewport takes the content's place in the stacking
    // order.
    const int index = getIndexOfChildComponent(attached);
    removeChildComponent(attached);
    // A controller named but missing leaves the content without drag zoom.
    mController = mControllerName.empty() ? attached : attached->GetChild(mControllerName, false);
    // True also delivers the events of the controller's nested children.
    if (mController != nullptr)
        mController->addMouseListener(this, true);
    mViewport->setViewedComponent(attached, false);
    addAndMakeVisible(*mViewport, index);
    mZoomInButton = FindZoomButton(kZoomInButtonName);
    mZoomOutButton = FindZoomButton(kZoomOutButtonName);
}

void ZoomableComponent::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // Placed before the stretch, which asks the viewport which bars are shown.
    mViewport->setBounds(getLocalBounds());
    if (!mStretchWidth)
        return;
    if (SmartComponent* attached = GetAttachedComponent())
        StretchToWidth(*attached);
}

void ZoomableComponent::StretchToWidth(juce::Component& attached)
{
    // An empty content or view has no shape to keep.
    if (attached.getWidth() < 1 || attached.getHeight() < 1)
        return;
    // Whole pixels distort the shape: 300 by 200 stretched to width 401 gets height 267, a ratio
    // of about 1.502. That result is remembered apart from the wanted 1.5, so that rounding is not
    // taken for a change and does not add up over many resizes.
    const double ratio = static_cast<double>(attached.getWidth()) / attached.getHeight();
    // Someone else, a zoom for one, changed the content's shape.
    if (mLastAspectRatio == -1.0 || mLastAspectRatio != ratio)
        mAspectRatio = mLastAspectRatio = ratio;
    const bool bothBars = mViewport->isVerticalScrollBarShown() && mViewport->isHorizontalScrollBarShown();
    // With both bars shown, the content gives up the vertical bar's thickness: 500 less 10 leaves
    // 490.
    const int width = getWidth() - (bothBars ? mViewport->getScrollBarThickness() : 0);
    int height = Ground::TruncatedInt(width / mAspectRatio);
    if (width < 1 || height < 1)
        return;
    if (std::abs(height - getHeight()) <= kStretchTolerance)
        height = getHeight();
    attached.setSize(width, height);
    mLastAspectRatio = static_cast<double>(attached.getWidth()) / attached.getHeight();
}

void ZoomableComponent::Zoom(int axis, double factor, juce::Point<int> pivot)
{
    SmartComponent* attached = GetAttachedComponent();
    // A drag step upwards by the full reference height or more gives a factor of 0 or less, and a
    // reference height of 0 gives one that is not finite; both are ignored.
    if (attached == nullptr || !std::isfinite(factor) || factor <= 0.0)
        return;
    const juce::Rectangle<int> area = attached->getBounds();
    if (axis == kVertical)
    {
        const int height = ZoomedLength(area.getHeight(), factor, getHeight());
        // Centred on the widget's height, whatever the pivot: 600 in a widget of 400 starts at
        // -100.
        attached->setBounds(area.getX(), (getHeight() - height) / 2, area.getWidth(), height);
    }
    else if (axis == kHorizontal)
    {
        const int width = ZoomedLength(area.getWidth(), factor, getWidth());
        // Keeps the content under the pivot in place: with x -100, pivot 200 and factor 1.5, x
        // becomes -100 - 300 * 0.5 = -250, and the point 300 into the content, now at 450, is
        // still at 200.
        const int x = Ground::TruncatedInt(area.getX() - (pivot.x - area.getX()) * (factor - 1.0));
        attached->setBounds(x, area.getY(), width, area.getHeight());
    }
}

juce::Point<int> ZoomableComponent::PivotOf(const juce::MouseEvent& event)
{
    // The press arrives relative to whichever part of the content was hit;
    // the zoom keeps the point under it fixed only in the widget's coordinates.
    return event.getEventRelativeTo(this).getMouseDownPosition();
}

void ZoomableComponent::mouseDown(const juce::MouseEvent& event)
{
    mPressScreenPosition = event.source.getScreenPosition();
    mLastX = event.getScreenX();
    mLastY = event.getScreenY();
    // With button combos a zoom needs Ctrl at the press; without them every press starts one while
    // zooming is enabled.
    if (mZooming && (!mButtonCombos || event.mods.isCtrlDown()))
    {
        // Lets the drag go on past the edge of the screen.
        event.source.enableUnboundedMouseMovement(true, true);
        mZoomDragging = true;
    }
}

void ZoomableComponent::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent* attached = GetAttachedComponent();
    if (attached == nullptr)
        return;
    // Read before the zoom: an event of the content reports its screen
    // position through the content, which the zoom moves.
    const juce::Point<int> screen = event.getScreenPosition();
    // Movement since the previous event, not since the press, because each step zooms the already
    // zoomed content.
    const double dy = screen.y - mLastY;
    if (mZoomDragging)
    {
        // Divided by the content's height, so that it grows by the dragged pixels: 100 on 400
        // gives 1.25 and 500. The horizontal zoom uses the widget's height as its measure instead.
        if (mButtonCombos && event.mods.isShiftDown())
            Zoom(kVertical, dy / attached->getHeight() + 1.0, PivotOf(event));
        else
            Zoom(kHorizontal, dy / getHeight() + 1.0, PivotOf(event));
    }
    // With button combos a drag either zooms or scrolls; without them one drag can do both.
    if (mScrollXOnDrag && (!mButtonCombos || !mZoomDragging) && !event.mods.isShiftDown())
    {
        const juce::Point<int> view = mViewport->getViewPosition();
        // The view moves against the pointer, so the content follows it: 10 pixels to the right
        // lower the view's x by 10.
        mViewport->setViewPosition(view.x + mLastX - screen.x, view.y);
    }
    mLastX = screen.x;
    mLastY = screen.y;
}

void ZoomableComponent::mouseUp(const juce::MouseEvent& event)
{
    if (!mZoomDragging)
        return;
    // Unbounded movement ends before the pointer is put back where the press began.
    event.source.enableUnboundedMouseMovement(false);
    if (juce::MouseInputSource* source = juce::Desktop::getInstance().getMouseSource(event.source.getIndex()))
        source->setScreenPosition(mPressScreenPosition);
    mZoomDragging = false;
}

void ZoomableComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (!event.mods.isCtrlDown() || !mZooming)
        return;
    // Fits the content to the widget, dropping the zoom and its former shape.
    if (SmartComponent* attached = GetAttachedComponent())
        attached->setBounds(0, 0, getWidth(), getHeight());
}

void ZoomableComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // A zoom button that was not found is null too and would match a null component.
    if (component == nullptr)
        return;
    if (component == mZoomInButton)
        Zoom(kHorizontal, kZoomInStep, PivotOf(event));
    else if (component == mZoomOutButton)
        Zoom(kHorizontal, kZoomOutStep, PivotOf(event));
}

void ZoomableComponent::ChildDraggedY(int y)
{
    stopTimer();
    // In the content's coordinates, as the timer subtracts the view's position from it.
    mAutoScrollY = y;
    startTimer(kAutoScrollIntervalMs);
}

void ZoomableComponent::timerCallback()
{
    const juce::Point<int> before = mViewport->getViewPosition();
    // The middle x stays clear of the side edges. With the view at 200 and y 495, the point lies
    // at 295; in a view 300 high that is within the 10 pixel edge and scrolls down.
    mViewport->autoScroll(getWidth() / 2, mAutoScrollY - before.y, kAutoScrollEdge, kAutoScrollSpeed);
    const juce::Point<int> after = mViewport->getViewPosition();
    // No movement means that the content's end is reached or the point is away from the edges.
    if (after == before)
    {
        stopTimer();
        return;
    }
    // Keep pointing at the same point of the content.
    mAutoScrollY += after.y - before.y;
}
} // namespace Quindel::JuceQuindelLib
