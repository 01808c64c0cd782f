#include "DeclarativeUI/Components/OpenGLRoot.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
TEST(OpenGLViewport, CountsFromTheRootsBottomAndStopsBeyondItsEdges)
{
    struct Case
    {
        juce::Rectangle<int> child;
        juce::Rectangle<int> root;
        bool inside;
        int x, y, w, h;
    };
    const Case cases[] = {
        // A 50 x 20 child 10 right of and 30 below the root's corner, in a
        // 200 high root: 200 - 20 - 30 = 150 from the bottom.
        {{110, 130, 50, 20}, {100, 100, 300, 200}, true, 10, 150, 50, 20},
        {{100, 100, 300, 200}, {100, 100, 300, 200}, true, 0, 0, 300, 200},
        // Starting exactly at the right edge is still inside; one more is not.
        {{400, 100, 10, 10}, {100, 100, 300, 200}, true, 300, 190, 10, 10},
        {{401, 100, 10, 10}, {100, 100, 300, 200}, false, 0, 0, 0, 0},
        {{100, 301, 10, 10}, {100, 100, 300, 200}, false, 0, 0, 0, 0},
        // Left of or above the root is not refused.
        {{90, 80, 10, 10}, {100, 100, 300, 200}, true, -10, 210, 10, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.child.toString() + " in " + c.root.toString());
        const auto viewport = GetOpenGLViewport(c.child, c.root);
        ASSERT_EQ(viewport.has_value(), c.inside);
        if (!viewport)
            continue;
        EXPECT_EQ(viewport->mX, c.x);
        EXPECT_EQ(viewport->mY, c.y);
        EXPECT_EQ(viewport->mWidth, c.w);
        EXPECT_EQ(viewport->mHeight, c.h);
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
