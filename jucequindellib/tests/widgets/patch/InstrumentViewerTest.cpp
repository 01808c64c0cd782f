// The instrument viewer: the viewed child in a viewport filling the viewer,
// fitted to the extent of its visible children.
#include "WidgetBuild.h"

#include "widgets/patch/InstrumentViewer.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A 100 x 80 viewer over "instrument" (300 x 200) with "a" (0, 0, 50, 40)
// and "b" (60, 100, 40, 80), which keep their bounds when the instrument
// is resized.
class InstrumentViewerTest : public WidgetBuildTest
{
protected:
    bool BuildViewer(const std::string& attributes)
    {
        // The children reach to x = 60 + 40 = 100 and y = 100 + 80 = 180, which is less than the
        // 300 x 200 of the instrument, so a fitted size can be told from the described one.
        const bool built = Build(R"(<instrument-viewer title="iv" x="0" y="0" w="100" h="80" )" + attributes + ">" +
                                 R"(<smartcomponent title="instrument" x="0" y="0" w="300" h="200" check-bounds="0">)"
                                 R"(<smartcomponent title="a" x="0" y="0" w="50" h="40"/>)"
                                 R"(<smartcomponent title="b" x="60" y="100" w="40" h="80"/>)"
                                 R"(</smartcomponent></instrument-viewer>)");
        // Child() dereferences what it finds, so the children may be touched only after a build
        // that succeeded. The result is passed on for the test to assert.
        if (built)
            for (const char* child : {"a", "b"})
                Child(child).SetIsResizing(false);
        return built;
    }

    InstrumentViewer& Viewer() const { return Get<InstrumentViewer>("iv"); }
    // The lookup is by name through the fixture and not through the viewer, so it still finds the
    // instrument once the viewport has taken it over.
    DeclarativeUI::SmartComponent& Child(const std::string& name) const { return *Component(name); }
};

TEST_F(InstrumentViewerTest, TheViewportFillsTheViewerAndViewsTheAttachedComponent)
{
    ASSERT_TRUE(BuildViewer(R"(attached_comp="instrument")")) << ErrorMessage();
    ASSERT_EQ(Viewer().GetAttached(), &Child("instrument"));
    EXPECT_EQ(Viewer().GetViewport().getViewedComponent(), &Child("instrument"));
    EXPECT_EQ(Viewer().GetViewport().getName(), "Viewport");
    // The size differs from the described 100 x 80, so this checks that the viewport follows a
    // later resize and not just the first layout.
    Viewer().setSize(120, 90);
    EXPECT_EQ(Viewer().GetViewport().getBounds(), juce::Rectangle<int>(0, 0, 120, 90));
    // A juce::Viewport puts its viewed component into a holder of its own, so the instrument is no
    // longer a direct child of the viewer.
    EXPECT_EQ(Viewer().GetChild("instrument", false), nullptr);
}

TEST_F(InstrumentViewerTest, WithoutAKnownAttachedNameOnlyTheEmptyViewportStays)
{
    // A missing name and a name no child has end alike: the build succeeds, nothing is attached
    // and the instrument stays a direct child of the viewer.
    for (const char* attributes : {"", R"(attached_comp="piano")"})
    {
        SCOPED_TRACE(attributes);
        StartOver();
        ASSERT_TRUE(BuildViewer(attributes)) << ErrorMessage();
        EXPECT_EQ(Viewer().GetAttached(), nullptr);
        EXPECT_EQ(Viewer().GetViewport().getViewedComponent(), nullptr);
        EXPECT_EQ(Viewer().GetChild("instrument", false), &Child("instrument"));
    }
}

// The instrument's size is the furthest right and bottom edge of the children that count: with
// both, max(50, 100) x max(40, 180) = 100 x 180. Changes of a child's visibility or size make it
// fit again.
TEST_F(InstrumentViewerTest, TheAttachedComponentFitsItsVisibleChildren)
{
    ASSERT_TRUE(BuildViewer(R"(attached_comp="instrument")")) << ErrorMessage();
    DeclarativeUI::SmartComponent& instrument = Child("instrument");
    // A child about to be hidden still counts.
    Child("b").setVisible(false);
    EXPECT_EQ(instrument.getBounds(), juce::Rectangle<int>(0, 0, 100, 180));
    // The height has to differ from 40, because JUCE reports no resize for an unchanged size. This
    // fit no longer counts the hidden "b", so only the 50 x 41 of "a" is left.
    Child("a").setSize(50, 41);
    EXPECT_EQ(instrument.getBounds(), juce::Rectangle<int>(0, 0, 50, 41));
    // One about to be shown counts before it is.
    Child("b").setVisible(true);
    EXPECT_EQ(instrument.getBounds(), juce::Rectangle<int>(0, 0, 100, 180));
}

TEST_F(InstrumentViewerTest, WithoutFitTheAttachedComponentKeepsItsSize)
{
    // The same two kinds of change that cause a fit in the test above must leave the described 300
    // x 200 alone here.
    ASSERT_TRUE(BuildViewer(R"(attached_comp="instrument" fit-instrument="0")")) << ErrorMessage();
    Child("b").setVisible(false);
    Child("a").setSize(10, 10);
    EXPECT_EQ(Child("instrument").getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
