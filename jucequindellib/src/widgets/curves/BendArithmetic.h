#pragma once

namespace Quindel::JuceQuindelLib::BendArithmetic
{
// The strongest bend, 2 ln 99: a handle 1 % of the way from either level.
extern const float kMaxTension;
// The share of the way a handle may go, at most, from either level.
constexpr float kMinShare = 0.01f;
constexpr float kMaxShare = 0.99f;

// Where a segment of the tension passes at its middle, and so where its
// handle sits: the share of the way from the left level to the right one,
// 1 / (e^(t/2) + 1); a half for 0.
float ShareOfTension(float tension);
// The tension whose middle lies at the share (clamped to 0.01 ... 0.99) of
// the way from the left level: 2 ln(1 / share - 1).
float TensionOfShare(float share);
// The share of a handle at level y between the left and the right level,
// 1 - |(y - right) / (left - right)|; the levels must differ.
float ShareOfLevel(float y, float leftLevel, float rightLevel);
// The top of a handle handleHeight high whose centre sits where the
// segment between the levels y0 and y1 passes at its middle (truncated; the
// integer middle for a straight segment).
int HandleTop(int y0, int y1, float tension, int handleHeight);
// The exponential segment from y0 to y1 at u (0 ... 1) of the way across:
// y0 + (y1 - y0) (e^(t u) - 1) / (e^t - 1), the straight line for t = 0.
double BentLevel(double y0, double y1, double tension, double u);
} // namespace Quindel::JuceQuindelLib::BendArithmetic
