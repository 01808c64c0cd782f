// The keyboard range selector's carry and push rules, its quantisation, its
// edit signals and its points.
#include "ButtonTestSupport.h"
#include "MouseEvents.h"
#include "RecordingParameterModel.h"
#include "WidgetBuild.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "widgets/orlun/KeyboardRangeSelector.h"

#include <gtest/gtest.h>

#include <array>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Steps = std::array<int, 4>;

// Writes the selector's edit signals as "begin id" and "end id".
class EditJournal : public DeclarativeUI::Slots
{
public:
    // Registers one slot per signal, named after the word it writes, and connects the two. The
    // slot appends to mLines, so the lines keep the order in which the signals arrived.
    void Watch(KeyboardRangeSelector& selector)
    {
        for (const auto& [signal, word] : {std::make_pair(KeyboardRangeSelector::kBeginEditSignal, "begin"),
                                           std::make_pair(KeyboardRangeSelector::kEndEditSignal, "end")})
        {
            // The lambda keeps its own copy of the text, because it is called long after this loop
            // has ended.
            const std::string text = word;
            RegisterSlot(text, DeclarativeUI::kSignalInt,
                         DeclarativeUI::Slot<void(int)>([this, text](int id)
                                                        { mLines.push_back(text + " " + std::to_string(id)); }));
            ASSERT_TRUE(DeclarativeUI::SignalConnector(&selector, this).Connect(signal, text));
        }
    }
    std::vector<std::string> mLines;
};

class KeyboardRangeTest : public ::testing::Test
{
protected:
    // The parameters get their 128 steps before the selector is built on them. At a width of 256
    // each key is 2 pixels wide, which the pixel positions in the tests rely on.
    KeyboardRangeTest()
    {
        for (std::int32_t id = 1; id <= 4; ++id)
            mModel.DeclareSteps(id, std::vector<std::string>(128, "k"));
        mSelector = std::make_unique<KeyboardRangeSelector>("r", &mModel, std::vector<std::int32_t>{1, 2, 3, 4});
        mSelector->setSize(256, 50);
        mJournal.Watch(*mSelector);
    }

    // Clears the journal after its own writes, so that a test finds only what the selector wrote.
    void SetSteps(const Steps& steps)
    {
        for (std::int32_t id = 1; id <= 4; ++id)
            mModel.WriteFromOutside(id, Key(steps[id - 1]));
        mModel.ClearJournal();
    }

    Steps GetSteps()
    {
        // Turns values back into keys by dropping the fraction of 128 * value. Step 20 reads back
        // as 20.16, hence 20; step 127 has the value 1 and gives 128, so it is capped at 127.
        Steps steps{};
        for (std::int32_t id = 1; id <= 4; ++id)
            steps[id - 1] = std::min(127, static_cast<int>(128.0f * mModel.Value(id)));
        return steps;
    }

    // A step's value as the selector writes it.
    static float Key(int step) { return static_cast<float>(step) * (1.0f / 127.0f); }

    Testing::RecordingParameterModel mModel;
    std::unique_ptr<KeyboardRangeSelector> mSelector;
    EditJournal mJournal;
};

// One move: point mPoint, counted from 0, is sent to key mStep, and mAfter holds the four keys
// that must result.
struct RangeCase
{
    const char* mName;
    Steps mBefore;
    int mPoint;
    int mStep;
    Steps mAfter;
};

TEST_F(KeyboardRangeTest, EachPointKeepsTheOrderAndCarriesItsNeighbour)
{
    // In the names a, b, c and d are points 0 to 3. The outer points carry their inner neighbour
    // by the distance they really moved, after being stopped. In the first case a moves 10 keys, b
    // goes from 20 to 30 and c is pushed up to 30. In "point 3 carries c and pushes b" d moves
    // down 40, c goes from 50 to 10 and b is pushed down to 10.
    const std::vector<RangeCase> cases = {
        {"point 0 + 10 keys carries b and pushes c", {10, 20, 25, 100}, 0, 20, {20, 30, 30, 100}},
        {"point 0 carries b no further than d", {10, 95, 96, 100}, 0, 20, {20, 100, 100, 100}},
        {"point 0 stops at d", {10, 20, 25, 100}, 0, 110, {100, 100, 100, 100}},
        {"point 1 stops at a", {10, 20, 30, 100}, 1, 5, {10, 10, 30, 100}},
        {"point 1 stops at d carrying c", {10, 20, 30, 100}, 1, 120, {10, 100, 100, 100}},
        {"point 2 pushes b down", {10, 40, 50, 100}, 2, 30, {10, 30, 30, 100}},
        {"point 2 stops at d", {10, 40, 50, 100}, 2, 110, {10, 40, 100, 100}},
        {"point 3 carries c and pushes b", {10, 40, 50, 100}, 3, 60, {10, 10, 10, 60}},
        {"point 3 stops at a", {10, 40, 50, 100}, 3, 5, {10, 10, 10, 10}},
        {"point 3 outward carries c", {10, 40, 50, 100}, 3, 110, {10, 40, 60, 110}},
    };
    for (const RangeCase& test : cases)
    {
        // The steps are set afresh for each case, so no case starts from the result of another.
        SetSteps(test.mBefore);
        mSelector->UpdateParam(Key(test.mStep), test.mPoint);
        EXPECT_EQ(GetSteps(), test.mAfter) << test.mName;
    }
}

TEST_F(KeyboardRangeTest, TheSlotTakesValuesAboveOneAsOneAndIgnoresForeignIds)
{
    SetSteps({10, 20, 30, 100});
    // The slot is addressed by parameter id, unlike UpdateParam, which takes the point's index. 99
    // belongs to none of the four points, so nothing is written.
    Testing::CallSlot(*mSelector, KeyboardRangeSelector::kUpdateParamSlot, 99, 0.5f);
    EXPECT_TRUE(mModel.Journal().empty());
    // 1.2 is cut to 1, so d moves 27 keys, from 100 to 127, and c goes from 30 to 57.
    Testing::CallSlot(*mSelector, KeyboardRangeSelector::kUpdateParamSlot, 4, 1.2f);
    // d reaches the top and c follows by the distance v - d.
    EXPECT_EQ(GetSteps(), (Steps{10, 20, 57, 127}));
    EXPECT_EQ(mModel.Value(4), 1.0f);
}

TEST_F(KeyboardRangeTest, APressWithoutMotionOnlyAnnouncesTheEdit)
{
    SetSteps({10, 20, 30, 100});
    mSelector->ResizeChildren();
    DraggablePoint& point = mSelector->GetPoint(1);
    // 13 is the middle of a point 26 pixels wide. Press and release share the event, so the
    // pointer does not move.
    const juce::MouseEvent press = Testing::MouseAt(point, 13.0f, 13.0f);
    point.mouseDown(press);
    point.mouseUp(press);
    // Index 1 announces id 2, since the signals carry the parameter's id.
    EXPECT_EQ(mJournal.mLines, (std::vector<std::string>{"begin 2", "end 2"}));
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(GetSteps(), (Steps{10, 20, 30, 100}));
}

TEST_F(KeyboardRangeTest, ADragIsOneEditOfThePressedPointWithoutControllerGestures)
{
    SetSteps({10, 20, 30, 100});
    mSelector->ResizeChildren();
    DraggablePoint& point = mSelector->GetPoint(0);
    mSelector->OnPointPressed(&point, 0, {20, 50}, Testing::MouseAt(point, 13.0f, 13.0f));
    // x = 30 is key 15, an intermediate stop. The carry adds up over both drags: b ends 10 keys
    // higher, just like a.
    mSelector->OnPointDragged(&point, 0, {30, 50});
    // Another point's drag is not this gesture's.
    mSelector->OnPointDragged(&mSelector->GetPoint(3), 3, {0, 50});
    mSelector->OnPointDragged(&point, 0, {40, 50});
    mSelector->OnPointReleased(&point, 0, {40, 50});
    EXPECT_EQ(mJournal.mLines, (std::vector<std::string>{"begin 1", "end 1"}));
    EXPECT_EQ(GetSteps(), (Steps{20, 30, 30, 100}));
    // The model's journal may hold only plain writes, since the edit is announced by the
    // selector's own signals.
    for (const std::string& line : mModel.Journal())
        EXPECT_EQ(line.rfind("set ", 0), 0u) << line;
    // The points follow their parameters.
    EXPECT_EQ(mSelector->GetPoint(0).GetCentre(), juce::Point<int>(40, 50));
    EXPECT_EQ(mSelector->GetPoint(2).GetCentre(), juce::Point<int>(62, 0));
}

TEST_F(KeyboardRangeTest, QuantisationReachesTheTopKeyAndRoundTrips)
{
    // Key 127 spans the pixels 254 to 256. Point 1 reaches it from the left edge, point 3 from the
    // right edge, and both must give exactly 1.
    EXPECT_EQ(mSelector->Quantise(256 - 2, 1), 1.0f);
    EXPECT_EQ(mSelector->Quantise(256, 3), 1.0f);
    EXPECT_EQ(mSelector->Quantise(0, 0), 0.0f);
    // At a width of 300 a key is about 2.34 pixels wide and its edges fall between pixels. Turning
    // a step into a pixel and back must still return the same step for every point, compared
    // without tolerance.
    mSelector->setSize(300, 50);
    for (int index = 0; index < 4; ++index)
        for (int step = 0; step < 128; ++step)
            ASSERT_EQ(mSelector->Quantise(mSelector->PointX(step, index), index),
                      static_cast<float>(step) * (1.0f / 127.0f))
                << "point " << index << " step " << step;
}

class KeyboardRangeElementTest : public Testing::WidgetBuildTest
{
};

TEST_F(KeyboardRangeElementTest, FewerThanFourIdsStopTheBuild)
{
    // One parameter per point is required; the message names the element, the number needed and
    // the number found.
    EXPECT_FALSE(Build(R"(<kbdrangeselector title="r" x="0" y="0" w="128" h="20">)"
                       R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)"
                       "</kbdrangeselector>"));
    EXPECT_EQ(ErrorMessage(), "kbdrangeselector r needs 4 parameters instead of 3");
}

TEST_F(KeyboardRangeElementTest, ThePointsAreNamedAndHiddenUntilHovered)
{
    ASSERT_TRUE(Build(R"(<kbdrangeselector title="r" x="0" y="0" w="128" h="20">)"
                      R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)"
                      R"(<multiple_params param="4"/></kbdrangeselector>)"))
        << ErrorMessage();
    auto& selector = Get<KeyboardRangeSelector>("r");
    for (int index = 0; index < 4; ++index)
    {
        // The points keep their width of 26 although the element gives each key only a single
        // pixel.
        EXPECT_EQ(selector.GetPoint(index).getName(), "Point " + juce::String(index));
        EXPECT_EQ(selector.GetPoint(index).getWidth(), 26);
        EXPECT_TRUE(selector.GetPoint(index).IsVisibleOnHoverOnly());
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib
