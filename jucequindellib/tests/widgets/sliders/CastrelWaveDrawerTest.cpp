// The wave drawer's sliders, their places, the mouse and its element.
#include "widgets/sliders/CastrelWaveDrawer.h"

#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "PngFixtures.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr int kSliders = 8;
constexpr int kSliderHeight = 20;

// Eight sliders over parameters 1 ... 8, images 10 x 20 in "drawbar/",
// loaded at 400 x 100.
class CastrelWaveDrawerTest : public ::testing::Test
{
protected:
    // The defaults 0.1 ... 0.8 differ from one parameter to the next, so a journal line after a
    // reset shows which parameter was reset and to whose default.
    CastrelWaveDrawerTest()
    {
        mContext.mGenerator = &mModel;
        for (std::int32_t id = 1; id <= kSliders; ++id)
            mModel.Declare(id).mDefault = 0.1f * static_cast<float>(id);
        // The drawer is later given the path drawbar/knob.png, but it takes its images by number
        // from that path's folder: 1.png for the first slider, 2.png for the second.
        WriteNumberedFolder(mWidgets.PathOf("drawbar"), kSliders, 10, kSliderHeight);
    }

    // The two counts are separate so that a test can make them disagree: the drawer gets the ids 1
    // ... parameterCount for sliderCount sliders. The size is set before
    // UpdateAfterChildrenLoading, because the size at loading is the reference from which later
    // sizes are scaled.
    std::unique_ptr<CastrelWaveDrawer> Make(int parameterCount = kSliders, int sliderCount = kSliders)
    {
        std::vector<std::int32_t> ids(static_cast<std::size_t>(parameterCount));
        std::iota(ids.begin(), ids.end(), 1);
        auto drawer = std::make_unique<CastrelWaveDrawer>("d", &mModel, ids, "drawbar/knob.png", sliderCount);
        drawer->setSize(400, 100);
        drawer->UpdateAfterChildrenLoading();
        drawer->ResizeChildren();
        return drawer;
    }

    // Goes through the factory, so what Create throws reaches the caller. Unlike Make it does not
    // call ResizeChildren, so its callers check names and errors, not places.
    std::unique_ptr<CastrelWaveDrawer> Build(const std::string& element)
    {
        const ParsedXml xml(element);
        auto drawer = CastrelWaveDrawer::Create(*xml.Root(), "d", mContext);
        drawer->setSize(400, 100);
        drawer->UpdateAfterChildrenLoading();
        return drawer;
    }

    static void Press(juce::Component& drawer, float x, float y) { drawer.mouseDown(MouseAt(drawer, x, y)); }
    static void Drag(juce::Component& drawer, float x, float y)
    {
        drawer.mouseDrag(MouseEventMaker(drawer, x, y).Dragged());
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    // Refers into mWidgets and must stay declared after it, as members are initialised in the
    // order of their declaration.
    DeclarativeUI::UIBuildContext& mContext = mWidgets.mContext;
};

// 98 % of 400 is 392, and 392 / 8 leaves 49 pixels for a slider: slider k starts at 49 * (k - 1),
// so the eighth starts at 343.
TEST_F(CastrelWaveDrawerTest, SlidersShareNinetyEightPercentOfTheWidth)
{
    auto drawer = Make();
    const int expected[kSliders] = {0, 49, 98, 147, 196, 245, 294, 343};
    for (int k = 1; k <= kSliders; ++k)
    {
        EXPECT_EQ(drawer->GetSliderReferenceX(k), expected[k - 1]) << k;
        DeclarativeUI::SmartComponent* slider = drawer->GetSlider(k);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->getName().toStdString(), "dSlider" + std::to_string(k));
        EXPECT_EQ(drawer->GetChild("dSlider" + std::to_string(k), false), slider);
        ASSERT_NE(slider->GetBackgroundImage(), nullptr);
        EXPECT_EQ(slider->GetBackgroundImage()->getPixelAt(5, 5), BandColour(k)) << "image " << k << ".png";
        bool clicks = true;
        bool childClicks = true;
        // The sliders have to let clicks through, because the drawer itself chooses the slider
        // from the mouse position. A slider that took the press would keep it from the drawer.
        slider->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks || childClicks);
    }
}

// The travel is 100 - 20 = 80 pixels and the top lies at (1 - value) * 80, so 0.5 gives 40. The
// shift to the right grows from 0 at value 1 to 5 at value 0; at 0.5 it is 2.5, and 343 + 2.5 ends
// as 345. A value of 1.5 is placed like 1.
TEST_F(CastrelWaveDrawerTest, TheValueSetsTheHeightAndLowValuesShiftRight)
{
    auto drawer = Make();
    struct Case
    {
        float mValue;
        juce::Point<int> mTopLeft;
    };
    const Case cases[] = {
        {1.0f, {343, 0}},
        {0.0f, {348, 100 - kSliderHeight}},
        {0.5f, {345, 40}},
        {1.5f, {343, 0}},
    };
    for (const Case& test : cases)
    {
        // No ResizeChildren follows: the model's notification alone has to move the slider.
        mModel.WriteFromOutside(8, test.mValue);
        EXPECT_EQ(drawer->GetSlider(8)->getPosition(), test.mTopLeft) << test.mValue;
    }
}

// The scale is 200 / 400 = 0.5. The reference places are halved, 343 to 171 and 98 to 49, and the
// image height of 20 becomes 10, so a slider at value 0 starts at 100 - 10 = 90. getBoundsInParent
// is used because it counts a component's transform, which getPosition leaves out.
TEST_F(CastrelWaveDrawerTest, AtHalfTheWidthTheSlidersAreDrawnAtHalfScaleInPlace)
{
    auto drawer = Make();
    mModel.WriteFromOutside(3, 0.0f);
    mModel.WriteFromOutside(8, 1.0f);
    drawer->setSize(200, 100);
    drawer->ResizeChildren();
    EXPECT_EQ(drawer->GetSlider(8)->getBoundsInParent(), juce::Rectangle<int>(171, 0, 6, 10));
    // Its bottom stays on the drawer's bottom.
    EXPECT_EQ(drawer->GetSlider(3)->getBoundsInParent(), juce::Rectangle<int>(49, 90, 6, 10));
}

// The value is 1 - y / 100 over the whole height of the drawer, not over the 80 pixels a slider
// travels: y 75 gives 0.25. A y of 150 lies below the drawer and is clamped to 0. An x of 20 goes
// to slider 1, as it is nearer to 0 than to 49.
TEST_F(CastrelWaveDrawerTest, ThePressWritesTheMouseHeightToTheNearestSlider)
{
    auto drawer = Make();
    Press(*drawer, 100, 0);
    Press(*drawer, 340, 150);
    Press(*drawer, 20, 75);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 3 1 notify", "set 8 0 notify", "set 1 0.25 notify"}));
    EXPECT_EQ(drawer->GetSlider(3)->getY(), 0) << "moved by the notification";
}

// With ctrl only the height of the mouse still counts. Without it the drags at x 300 and 150 would
// go to sliders 7 and 4, which start at 294 and 147.
TEST_F(CastrelWaveDrawerTest, CtrlHoldsTheSliderChosenAtThePress)
{
    auto drawer = Make();
    {
        const ScopedModifiers ctrl(juce::ModifierKeys(juce::ModifierKeys::ctrlModifier));
        Press(*drawer, 0, 50);
        Drag(*drawer, 300, 20);
        Drag(*drawer, 150, 80);
    }
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 0.5 notify", "set 1 0.8 notify", "set 1 0.2 notify"}));
    mModel.ClearJournal();
    Drag(*drawer, 300, 20);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 7 0.8 notify"})) << "released ctrl: the sweep again";
}

// A press at y 10 would write 0.9. The journal shows the default 0.3 instead, so the height of the
// click plays no part in a reset.
TEST_F(CastrelWaveDrawerTest, ADoubleClickResetsTheNearestSliderOrWithShiftAll)
{
    auto drawer = Make();
    drawer->mouseDoubleClick(MouseEventMaker(*drawer, 100, 10).Clicks(2));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 3 0.3 notify"}));
    mModel.ClearJournal();
    const ScopedModifiers shift(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    drawer->mouseDoubleClick(MouseEventMaker(*drawer, 100, 10).Clicks(2));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 0.1 notify", "set 2 0.2 notify", "set 3 0.3 notify",
                                                          "set 4 0.4 notify", "set 5 0.5 notify", "set 6 0.6 notify",
                                                          "set 7 0.7 notify", "set 8 0.8 notify"}));
}

TEST_F(CastrelWaveDrawerTest, AWrongParameterCountLeavesTheSlidersInTheMiddle)
{
    auto drawer = Make(7);
    EXPECT_TRUE(drawer->IsInert());
    // In this state GetSlider takes an index from 0; with matching counts it takes the parameter's
    // id. The middle is (100 - 20) / 2 = 40.
    for (std::int32_t index = 0; index < kSliders; ++index)
        EXPECT_EQ(drawer->GetSlider(index)->getY(), 40) << index;
    // Shift turns the double click below into a reset of all sliders, which must write nothing
    // either.
    const ScopedModifiers shift(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    Press(*drawer, 100, 10);
    Drag(*drawer, 200, 10);
    drawer->mouseDoubleClick(MouseEventMaker(*drawer, 100, 10).Clicks(2));
    // A slider bound to parameter 1 would rise to y 0 at this value.
    mModel.WriteFromOutside(1, 1.0f);
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(drawer->GetSlider(1)->getY(), 40);
}

TEST_F(CastrelWaveDrawerTest, TheElementNamesItsParametersAndImages)
{
    auto drawer = Build("<castrel-wavedrawer image=\"drawbar/knob.png\" nb-sliders=\"2\">"
                        "<multiple_params param=\"5\"/><multiple_params param=\"6\"/></castrel-wavedrawer>");
    ASSERT_FALSE(drawer->IsInert());
    // Looked up by its parameter's id, 6, but named by its place in the element, the second.
    EXPECT_EQ(drawer->GetSlider(6)->getName().toStdString(), "dSlider2");

    struct Case
    {
        const char* mElement;
        std::string mMessage;
    };
    const Case cases[] = {
        {"<castrel-wavedrawer param=\"1\" nb-sliders=\"1\"/>", "Attribute (image) required not defined"},
        {"<castrel-wavedrawer param=\"1\" image=\"drawbar/knob.png\"/>", "Attribute (nb-sliders) required not defined"},
        {"<castrel-wavedrawer param=\"1\" image=\"none/knob.png\" nb-sliders=\"1\"/>",
         "Can't find image none/1.png for castrel-wavedrawer d"},
    };
    for (const Case& test : cases)
    {
        // The bracket added to the expected text shows that the message ends there; what follows
        // it is not compared.
        const std::string thrown = ThrownText([&] { Build(test.mElement); });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage + "(")) << thrown;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
