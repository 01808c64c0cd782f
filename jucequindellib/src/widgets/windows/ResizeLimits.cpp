/*
 * Limits width and height separately, then, with a positive aspect ratio, recomputes one side from
 * the other. If the recomputed side breaks its own limits, it is limited and the leading side is
 * derived from it instead.
 */
#include "widgets/windows/ResizeLimits.h"

#include "Ground/TruncatedInt.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The minimum is applied last and wins over a smaller maximum: value 50 with limits 80 and 60
// gives 80.
int Limited(int value, int minimum, int maximum)
{
    return std::max(minimum, std::min(value, maximum));
}
} // namespace

juce::Rectangle<int> ResizeLimits::Constrain(juce::Rectangle<int> bounds, juce::Rectangle<int> old) const
{
    using Ground::TruncatedInt;
    int width = Limited(bounds.getWidth(), mMinWidth, mMaxWidth);
    int height = Limited(bounds.getHeight(), mMinHeight, mMaxHeight);
    if (width >= 1 && height >= 1 && mAspectRatio > 0.0)
    {
        const double oldRatio =
            old.getHeight() < 1 ? 0.0 : std::abs(static_cast<double>(old.getWidth()) / old.getHeight());
        // A shape now narrower than the old one lets the height lead: from 200 by 100 to a
        // proposed 210 by 150 at ratio 2, the width becomes 300.
        if (oldRatio > std::abs(static_cast<double>(width) / height))
        {
            width = TruncatedInt(height * mAspectRatio);
            if (width != Limited(width, mMinWidth, mMaxWidth))
            {
                width = Limited(width, mMinWidth, mMaxWidth);
                height = TruncatedInt(width / mAspectRatio + 0.5);
            }
        }
        else
        {
            height = TruncatedInt(width / mAspectRatio);
            if (height != Limited(height, mMinHeight, mMaxHeight))
            {
                height = Limited(height, mMinHeight, mMaxHeight);
                width = TruncatedInt(height * mAspectRatio + 0.5);
            }
        }
    }
    return bounds.withSize(width, height);
}
} // namespace Quindel::JuceQuindelLib
