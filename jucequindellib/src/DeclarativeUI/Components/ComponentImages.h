#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Images made of components (snapshots, buffers, drag pictures) are held to
// the pixel memory a skin bitmap may take: a component can be far larger
// than any image memory holds. Beyond it the component paints without one.

// The longest side of a picture that follows the mouse in a drag.
inline constexpr int kMaxDragImageSide = 2048;

// Whether an image of width x height at the scale (each side rounded, at
// least one pixel, 4 bytes a pixel) stays within the skin bitmaps' bound.
bool FitsImageBound(int width, int height, double scale = 1.0);

// A picture of width x height (at least 1 x 1), drawn by draw in those
// units, scaled down as a whole so that no side passes kMaxDragImageSide.
juce::Image MakeDragImage(int width, int height, const std::function<void(juce::Graphics&)>& draw);

// The component with its children as such a picture.
juce::Image ComponentDragImage(juce::Component& component);

// With buffered, the component's painting is kept in an image of its size
// at the display's scale, as JUCE's buffered-to-image does, while that
// image fits the bound; beyond it the component paints directly.
void SetBufferedToBoundedImage(juce::Component& component, bool buffered);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
