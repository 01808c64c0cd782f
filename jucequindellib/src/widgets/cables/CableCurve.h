#pragma once

#include "widgets/cables/CablePoint.h"
#include "widgets/cables/CableStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class CableParameters;

// One patch cable: a chain of 40 mass points between two fixed ends, the
// style component that draws it and the cable manager's tuning record. The
// manager lays it out, moves its free end while dragging, and on each tick
// steps and redraws it.
class CableCurve
{
public:
    static constexpr int kPointCount = 40;
    static constexpr int kThickness = 5;

    // The record is the manager's and outlives the curve.
    CableCurve(const std::string& name, double x0, double y0, double x1, double y1, const CableParameters* parameters);

    // A fresh chain at rest on the straight line, deeper toward the middle.
    void Reset(double x0, double y0, double x1, double y1);
    // The hover fade and one physics step per 10 ms since the previous call
    // (at least 1, at most 100); returns how many steps ran. Times are 64-bit
    // milliseconds, so no date or counter wrap changes the count.
    int Step(std::int64_t now);
    void SetColour(juce::Colour colour);
    // The end goes to (x, y); inner points follow by their share of the
    // whole-pixel move.
    void MoveEndTo(int x, int y);
    void MoveStartTo(int x, int y);
    // Moves the inner points by a bell-shaped share of (dx, dy).
    void Nudge(double dx, double dy);
    // A dragged cable never fades.
    void SetDragged(bool dragged) { mDragged = dragged; }
    bool IsDragged() const { return mDragged; }
    // Redraws the style when the points moved noticeably.
    void UpdateShape();
    void GetBounds(juce::Rectangle<int>& bounds) const;
    bool Intersects(juce::Rectangle<int> area) const;

    CableStyle& GetStyle() { return mStyle; }
    const CableStyle& GetStyle() const { return mStyle; }
    const std::vector<CablePoint>& GetPoints() const { return mPoints; }

private:
    void Fade(std::int64_t now);
    // True when some point left the plane of numbers that can be drawn.
    bool HasRunAway() const;
    void LayOutAgainAfterRunaway();

    int mPointCount = kPointCount;
    CableStyle mStyle;
    std::int64_t mLastStepTime = 0;
    std::int64_t mHoverStartTime = 0;
    std::vector<CablePoint> mPoints;
    const CableParameters* mParameters;
    bool mDragged = false;
    bool mRunawayLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CableCurve)
};
} // namespace Quindel::JuceQuindelLib
