#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "MouseEvents.h"
#include "widgets/buttons/Button.h"
#include "widgets/windows/ZoomableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// A left-button mouse event on the component at a point, pressed at another,
// with the keyboard modifier flags and click count given.
juce::MouseEvent MakeEvent(juce::Component& component, juce::Point<int> position, juce::Point<int> down,
                           int modifierFlags = 0, int clicks = 1);

// A button that takes every release as inside it.
class PointedButton : public Button
{
public:
    explicit PointedButton(const std::string& name) : Button(name, false) {}
    bool IsHovered() override { return true; }
};

// The widget's settings; the scroll bars, when shown, are 20 pixels thick.
constexpr int kScrollBarThickness = 20;
struct ZoomFlags
{
    bool mZooming = true;
    bool mStretchWidth = false;
    bool mButtonCombos = true;
    bool mScrollXOnDrag = true;
    bool mWithButtons = false;
    bool mScrollBars = false;

    ZoomFlags& With(bool ZoomFlags::*flag, bool value = true)
    {
        this->*flag = value;
        return *this;
    }
};

// A zoomable widget of the size with one attached component "content" at
// fixed bounds (it does not follow the widget's size), and the zoom buttons
// when asked, laid out as the builder leaves it.
struct ZoomFixture
{
    ZoomFixture(juce::Rectangle<int> widget, juce::Rectangle<int> content, ZoomFlags flags = {});

    juce::Rectangle<int> ContentBounds() const { return mContent->getBounds(); }

    ZoomableComponent mZoom;
    DeclarativeUI::SmartComponent* mContent = nullptr;
    PointedButton* mZoomIn = nullptr;
    PointedButton* mZoomOut = nullptr;
};
} // namespace Quindel::JuceQuindelLib::Testing
