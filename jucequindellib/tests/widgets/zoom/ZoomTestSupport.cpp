/*
 * Builds the mouse events and the ready-made zoomable widget the zoom tests work on, without going
 * through a description. The fixture sets up the viewport first, then adds the content and any
 * buttons, and only then lets the widget attach the content by name. It lays the widget out once
 * and finally puts the content back at the bounds the test gave, since the layout may have changed
 * them.
 */
#include "ZoomTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
juce::MouseEvent MakeEvent(juce::Component& component, juce::Point<int> position, juce::Point<int> down,
                           int modifierFlags, int clicks)
{
    MouseEventMaker event(component, static_cast<float>(position.x), static_cast<float>(position.y));
    event.DownAt(static_cast<float>(down.x), static_cast<float>(down.y)).WithKeys(modifierFlags).Clicks(clicks);
    // A press or a click has both points equal and is left unmarked; only a pointer that moved
    // counts as dragged.
    if (position != down)
        event.Dragged();
    return event;
}

namespace
{
template <typename Widget>
Widget* AddOwnedChild(DeclarativeUI::SmartComponent& parent, std::unique_ptr<Widget> child, juce::Rectangle<int> bounds)
{
    child->setBounds(bounds);
    parent.addAndMakeVisible(*child);
    // The unique_ptr lets go before the parent takes the child over; the raw pointer is returned
    // for the tests to use and must not be deleted.
    Widget* const raw = child.release();
    parent.AddSmartChild(raw);
    return raw;
}
} // namespace

ZoomFixture::ZoomFixture(juce::Rectangle<int> widget, juce::Rectangle<int> content, ZoomFlags flags)
    : mZoom("zoom", "content", "", flags.mZooming, flags.mStretchWidth, flags.mButtonCombos, flags.mScrollXOnDrag)
{
    // The last two arguments let the view scroll even while the bars are hidden, which is the
    // default here.
    mZoom.GetViewport().setScrollBarsShown(flags.mScrollBars, flags.mScrollBars, true, true);
    mZoom.GetViewport().setScrollBarThickness(kScrollBarThickness);
    mZoom.setBounds(widget);
    mContent = AddOwnedChild(mZoom, std::make_unique<DeclarativeUI::SmartComponent>("content"), content);
    if (flags.mWithButtons)
    {
        mZoomIn = AddOwnedChild(mZoom, std::make_unique<PointedButton>(ZoomableComponent::kZoomInButtonName),
                                {10, 10, 20, 20});
        mZoomOut = AddOwnedChild(mZoom, std::make_unique<PointedButton>(ZoomableComponent::kZoomOutButtonName),
                                 {40, 10, 20, 20});
    }
    // The children must be in place by now, because the attached component is looked up among
    // them.
    mZoom.UpdateAfterChildrenLoading();
    // The content keeps the bounds given, whatever the widget's layout.
    mContent->SetIsResizing(false);
    mZoom.ResizeChildren();
    // Showing the content scrolled the view back to its origin.
    mContent->setBounds(content);
}

} // namespace Quindel::JuceQuindelLib::Testing
