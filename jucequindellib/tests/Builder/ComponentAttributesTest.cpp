// The attributes common to every built component: geometry with the layout
// macros, their failures, images, flags and the "graphics" drawables.
#include "BuilderTestSupport.h"

#include "DeclarativeUI/Drawables/DrawableLine.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "ImageFixtures.h"
#include "XmlTestSupport.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using ComponentAttributesTest = BuilderTest;

// The first sibling every geometry case is built after.
constexpr const char* kFirst = "<label title=\"first\" x=\"10\" y=\"20\" w=\"30\" h=\"40\"/>";

// One label's attributes and the bounds expected when it follows kFirst.
struct GeometryCase
{
    // Used as the test name suffix, so it must be unique within the list and hold only letters and
    // digits.
    const char* name;
    const char* attributes;
    juce::Rectangle<int> bounds;
};

class GeometryTest : public BuilderTest, public ::testing::WithParamInterface<GeometryCase>
{
};

// The label is built right after kFirst, which covers x 10 to 40 and y 20 to 60 in a parent of 200
// x 100. The expected values rest on these edges.
TEST_P(GeometryTest, BoundsFollowTheAttributesAndThePreviousSibling)
{
    ASSERT_TRUE(Build(Description(std::string(kFirst) + "<label title=\"s\" " + GetParam().attributes + "/>")));
    EXPECT_EQ(mBuilder->GetComponent("s")->getBounds(), GetParam().bounds);
}

// FILL takes what the parent has left: from x 10 the width is 200 - 10 = 190. An offset counts
// from the sibling's far edge, so offset-x 5 gives 40 + 5 = 45 and offset-y -20 gives 60 - 20 =
// 40; the other coordinate and a size not given are copied from the sibling. PXE-PXB is 40 - 10 =
// 30, and PYB is 20. Fractions are cut off, not rounded: 3.7 becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Bounds, GeometryTest,
    ::testing::Values(GeometryCase{"Fill", "x=\"10\" y=\"20\" w=\"FILL\" h=\"FILL\"", {10, 20, 190, 80}},
                      GeometryCase{"OffsetXCopiesThePreviousSize", "offset-x=\"5\"", {45, 20, 30, 40}},
                      GeometryCase{"OffsetYCopiesThePreviousSize", "offset-y=\"-20\"", {10, 40, 30, 40}},
                      GeometryCase{"OffsetWithOwnSize", "offset-x=\"0\" w=\"5\" h=\"FILL\"", {40, 20, 5, 80}},
                      GeometryCase{"OffsetWithOwnPosition", "offset-x=\"1\" y=\"0\"", {41, 0, 30, 40}},
                      GeometryCase{"ParentMacros", "x=\"PW-50\" y=\"PH/2\" w=\"PXE-PXB\" h=\"PYB\"", {150, 50, 30, 20}},
                      GeometryCase{"Truncated", "x=\"1.9\" y=\"2.5\" w=\"3.7\" h=\"4.2\"", {1, 2, 3, 4}},
                      GeometryCase{"EndingAtTheParentsEdge", "x=\"190\" y=\"90\" w=\"10\" h=\"10\"", {190, 90, 10, 10}},
                      GeometryCase{"UncheckedBounds",
                                   "x=\"-5\" y=\"-6\" w=\"300\" h=\"200\" check-bounds=\"0\"",
                                   {-5, -6, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// A components body and the full error text expected for it, without the location.
struct FailureCase
{
    const char* name;
    const char* body;
    const char* message;
};

class AttributeFailureTest : public BuilderTest, public ::testing::WithParamInterface<FailureCase>
{
};

// GetParam().message must match to the last character, including the line end that closes the two
// bounds messages.
TEST_P(AttributeFailureTest, FailsWithTheTextNamingTheComponent)
{
    EXPECT_FALSE(Build(Description(GetParam().body)));
    EXPECT_EQ(ErrorMessage(), GetParam().message);
}

// An offset on a first child has no sibling to copy a size from, so the width check fails. The
// bounds check uses the values before truncation: 190.5 + 10 = 200.5 exceeds 200, although the
// truncated 190 + 10 would just fit, as the EndingAtTheParentsEdge case does. The vertical case
// fails with 91 + 10 = 101 against 100. A bad drawable fails the whole build, just like a bad
// attribute.
INSTANTIATE_TEST_SUITE_P(
    Failures, AttributeFailureTest,
    ::testing::Values(
        FailureCase{"OffsetOnAFirstChild", "<label title=\"s\" offset-y=\"4\"/>",
                    "Width is negative or null for component s"},
        FailureCase{"PlainComponentWithoutWidth", "<smartcomponent title=\"s\" x=\"0\" y=\"0\" h=\"4\"/>",
                    "Width is negative or null for component s"},
        FailureCase{"ZeroHeight", "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"0\"/>",
                    "Height is negative or null for component s"},
        FailureCase{"MissingX", "<label title=\"s\" y=\"0\" w=\"4\" h=\"4\"/>", "Attribute (x) required not defined"},
        FailureCase{"MissingY", "<label title=\"s\" x=\"0\" w=\"4\" h=\"4\"/>", "Attribute (y) required not defined"},
        FailureCase{"NegativeX", "<label title=\"s\" x=\"-1\" y=\"0\" w=\"4\" h=\"4\"/>",
                    "Position X is negative for component s"},
        FailureCase{"NegativeY", "<label title=\"s\" x=\"0\" y=\"-1\" w=\"4\" h=\"4\"/>",
                    "Position Y is negative for component s"},
        FailureCase{"BeyondTheRightEdge", "<label title=\"s\" x=\"190.5\" y=\"0\" w=\"10\" h=\"4\"/>",
                    "Horizontal Bounds Failure: s (x:190.500000,w:10.000000) Parent : root (w:200)\n"},
        FailureCase{"BeyondTheBottomEdge", "<label title=\"s\" x=\"0\" y=\"91\" w=\"10\" h=\"10\"/>",
                    "Vertical Bounds Failure: s (y:91.000000,h:10.000000) Parent : root (h:100)\n"},
        FailureCase{"MissingBackgroundImage", "<label title=\"s\" x=\"0\" y=\"0\" bg-image=\"none.png\"/>",
                    "Can't find background image none.png for component s"},
        FailureCase{"MissingHoverImage",
                    "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" bg-image-hover=\"none.png\"/>",
                    "Can't find background image hover none.png for component s"},
        FailureCase{"UnknownDrawable",
                    "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"><graphics><circle title=\"c1\"/></graphics>"
                    "</label>",
                    "Unknown drawable type : circle for drawable c1"},
        FailureCase{"DrawableWithoutTitle",
                    "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"><graphics><line/></graphics></label>",
                    "Attribute (title) required not defined"},
        FailureCase{"BadBoolean", "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" alpha-hit-test=\"yes\"/>",
                    "Invalid argument for attribute alpha-hit-test in node s: required 0 or 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the raw error through Errors, because ErrorMessage would strip the location that is under
// test. The expected text stops after "::Line " so that it doesn't depend on the line number.
TEST_F(ComponentAttributesTest, UnknownDrawableNamesTheReaderAsItsLocation)
{
    EXPECT_FALSE(Build(Description("<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"><graphics>"
                                   "<circle title=\"c1\"/></graphics></label>")));
    const auto errors = Errors(mMainPath);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("for drawable c1(Quindel::JuceQuindelLib::DeclarativeUI::SmartComponent::"
                             "GetSmartComponentAttribute::Line "),
              std::string::npos)
        << errors[0];
}

// The box itself sits after kFirst and copies its size of 30 x 40, so FILL inside it gives a width
// of 30. With PXE and PYB at -1, adding 1 gives the position 0, 0; values left over from kFirst
// would give 41 and 21.
TEST_F(ComponentAttributesTest, MacrosDoNotLeakToTheNextComponent)
{
    ASSERT_TRUE(Build(Description(std::string(kFirst) +
                                  "<label title=\"box\" offset-x=\"0\"><label title=\"inner\" x=\"PXE+1\" y=\"PYB+1\" "
                                  "w=\"FILL\" h=\"2\"/></label>")));
    // Inside the box there is no previous sibling: PXE and PYB are -1 again.
    EXPECT_EQ(mBuilder->GetComponent("inner")->getBounds(), juce::Rectangle<int>(0, 0, 30, 2));
    // Once the build is over, the context shared by the components holds -1 for each of these
    // macros again.
    for (const char* macro : {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"})
        EXPECT_EQ(mBuilder->GetContext().mNumericConstants.at(macro), -1.0) << macro;
}

// With no w or h given, the 24 x 12 image supplies the size. No hover image is named either, yet
// one is present with the background image's width.
TEST_F(ComponentAttributesTest, BackgroundImageGivesTheSizeAndTheHoverImage)
{
    WritePng(mTemp / "img/bg.png", 24, 12, juce::Colours::red);
    ASSERT_TRUE(Build(Description("<label title=\"s\" x=\"3\" y=\"4\" bg-image=\"img/bg.png\"/>")));
    SmartComponent* component = mBuilder->GetComponent("s");
    EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(3, 4, 24, 12));
    ASSERT_NE(component->GetBackgroundImageHover(), nullptr);
    EXPECT_EQ(component->GetBackgroundImageHover()->getWidth(), 24);
}

// Sets many attributes to values other than their defaults on one label and compares with a plain
// label built by the same description. The unknown attribute is ignored and does not fail the
// build.
TEST_F(ComponentAttributesTest, FlagsAndColoursReachTheComponent)
{
    ASSERT_TRUE(Build(Description(
        "<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" should-save-bounds=\"0\" is-opaque=\"1\" "
        "intercept-mouse=\"0\" allow-click-on-children=\"1\" fg-color=\"80112233\" hover-color=\"ff445566\" "
        "disable-color=\"ff778899\" disable=\"1\" tooltip=\"tip\" dropshadow=\"1\" alpha-hit-test=\"1\" "
        "alpha-hit-test-threshold=\"0.5\" unknown-attribute=\"x\"/>"
        "<label title=\"plain\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/>")));
    SmartComponent& s = *mBuilder->GetComponent("s");
    EXPECT_FALSE(s.ShouldSaveBounds());
    EXPECT_TRUE(s.isOpaque());
    // Both flags start as the opposite of what is expected, so the checks pass only if the call
    // really writes them.
    bool self = true;
    bool children = false;
    s.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_TRUE(children);
    // Colours are hexadecimal with alpha first: 80112233 has alpha 80, red 11, green 22 and blue
    // 33.
    EXPECT_EQ(s.GetForegroundColour(), juce::Colour(0x80112233));
    EXPECT_EQ(s.GetHoverColour(), juce::Colour(0xff445566));
    EXPECT_FALSE(s.isEnabled());
    EXPECT_EQ(s.GetTooltip(), "tip");
    EXPECT_NE(s.getComponentEffect(), nullptr);

    SmartComponent& plain = *mBuilder->GetComponent("plain");
    EXPECT_TRUE(plain.ShouldSaveBounds());
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_EQ(plain.getComponentEffect(), nullptr);
    // self is still false from the first label here, so a true result comes from this call.
    plain.getInterceptsMouseClicks(self, children);
    EXPECT_TRUE(self);
}

// Counts "IsNotVisible" emissions.
class HiddenCounter : public Slots
{
public:
    HiddenCounter()
    {
        // The slot captures this, so a counter must stay at its address while it is connected.
        RegisterSlot("Hidden", kSignalVoid, Slot<void()>([this] { ++mHidden; }));
    }
    int mHidden = 0;
};

// Applies the attributes directly instead of building, because the listener has to be connected
// before they are read; a component made by the builder would already be hidden when the test
// first got hold of it.
TEST_F(ComponentAttributesTest, HideStartsTheComponentHiddenWithOneSignal)
{
    const ParsedXml xml("<label title=\"s\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" hide=\"1\"/>");
    SmartComponent component("s");
    // The component is made visible first, so that hide causes a real change from shown to hidden.
    mRoot.addAndMakeVisible(component);
    HiddenCounter counter;
    // Declared after the component and the counter it points to, so it is destroyed before them.
    SignalConnector connector(&component, &counter);
    ASSERT_TRUE(connector.Connect("IsNotVisible", "Hidden"));
    SmartComponent::GetSmartComponentAttribute(xml.Root(), component, mBuilder->GetContext());
    EXPECT_FALSE(component.isVisible());
    EXPECT_EQ(counter.mHidden, 1);
    // The component lives on the stack while the root is a fixture member, so it is taken out of
    // the root before it goes out of scope.
    mRoot.removeChildComponent(&component);
}

// Shows the drawables that "graphics" added.
class DrawableProbe : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    // Hands out the component's own list by reference, so the result is valid only as long as the
    // component lives.
    const std::vector<std::unique_ptr<IDrawable>>& Drawables() const { return mDrawables; }
};

// A drawable and a line are listed in that order, and the list must keep it, with each element
// turned into its own type.
TEST_F(ComponentAttributesTest, GraphicsAddsDrawablesAndLinesInOrder)
{
    mBuilder->GetElementRegistry().Register(
        "probe",
        {[](const ElementFactoryInput& input) { return std::make_unique<DrawableProbe>(input.mTitle); }, true});
    ASSERT_TRUE(Build(Description("<probe title=\"s\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"><graphics>"
                                  "<drawable title=\"d1\" x=\"0\" y=\"0\" w=\"PW\" h=\"10\"/>"
                                  "<line title=\"l1\" x1=\"0\" x2=\"10\" y1=\"0\" y2=\"10\"/>"
                                  "</graphics></probe>")));
    // The static cast is valid because the probe factory registered above made this component.
    const auto& drawables = static_cast<DrawableProbe*>(mBuilder->GetComponent("s"))->Drawables();
    ASSERT_EQ(drawables.size(), 2u);
    EXPECT_NE(dynamic_cast<ADrawable*>(drawables[0].get()), nullptr);
    EXPECT_EQ(drawables[0]->GetName(), "d1");
    EXPECT_NE(dynamic_cast<DrawableLine*>(drawables[1].get()), nullptr);
    EXPECT_EQ(drawables[1]->GetName(), "l1");
    // "graphics" is no component.
    EXPECT_EQ(mBuilder->GetComponent("s")->GetChildCount(), 0u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
