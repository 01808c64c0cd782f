// The keyboard ruler's marker rule, its two styles laid out, the edit slots
// and the pixels of its keys.
#include "ButtonTestSupport.h"
#include "OrlunTestSupport.h"
#include "Painting.h"
#include "RecordingParameterModel.h"
#include "WidgetBuild.h"

#include "widgets/orlun/KeyboardRuler.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int32_t kFirstKey = 1;
// The range ids run from 200 to 247, clear of the note ids 1 to 128, so an id tells which group it
// belongs to.
constexpr std::int32_t kFirstRange = 200;
constexpr int kRangeIds = 48;

std::vector<std::int32_t> RangeIds()
{
    std::vector<std::int32_t> ids(kRangeIds);
    std::iota(ids.begin(), ids.end(), kFirstRange);
    return ids;
}

// The 128 notes come first and the range ids after them. The order matters, as the ruler gets a
// single list and has to tell the two groups apart by position.
std::vector<std::int32_t> AllIds()
{
    std::vector<std::int32_t> ids(128);
    std::iota(ids.begin(), ids.end(), kFirstKey);
    const std::vector<std::int32_t> range = RangeIds();
    ids.insert(ids.end(), range.begin(), range.end());
    return ids;
}

// mChanged is the id whose marker is asked for; mSteps holds the steps known so far, including its
// own.
struct MarkerCase
{
    const char* mName;
    std::int32_t mChanged;
    std::map<std::int32_t, int> mSteps;
    // -1 none, 1 left edge, 0 right edge.
    int mMarker;
};

TEST(KeyboardRulerMarkers, TheRuleVisitsTheStepsInIdOrder)
{
    // Range positions: id - 200; ids outside the range count as position 48.
    const std::vector<MarkerCase> cases = {
        {"equal steps in the first groups", 200, {{200, 10}, {204, 10}}, 1},
        {"neighbouring ids never match", 200, {{200, 10}, {203, 10}}, -1},
        {"step 0 never marks", 200, {{200, 0}, {210, 0}}, -1},
        {"step 127 never marks", 200, {{200, 127}, {210, 127}}, -1},
        {"a third-group id moves the line right", 200, {{200, 10}, {230, 10}}, 0},
        {"first group against the last: one step below", 200, {{200, 10}, {240, 9}}, 0},
        {"first group against the last: equal steps do not match", 200, {{200, 10}, {240, 10}}, -1},
        {"last group against the first: one step above", 240, {{200, 11}, {240, 10}}, 1},
        {"last group against the first: equal steps do not match", 240, {{200, 10}, {240, 10}}, -1},
        {"an id outside the range turns the line right for good", 210, {{50, 3}, {210, 10}, {220, 10}}, 0},
        {"the first match ends the visit", 210, {{200, 10}, {210, 10}, {230, 10}}, 1},
        {"no other equal step", 210, {{200, 9}, {220, 11}, {210, 10}}, -1},
    };
    for (const MarkerCase& test : cases)
    {
        const std::optional<bool> marker = KeyboardRuler::MarkerOf(test.mChanged, test.mSteps, RangeIds());
        // Folds the optional into the table's numbers, so that "no marker" can be compared like
        // the two edges.
        EXPECT_EQ(marker ? (*marker ? 1 : 0) : -1, test.mMarker) << test.mName;
    }
}

class KeyboardRulerTest : public ::testing::Test
{
protected:
    // Only the range parameters get steps. The notes keep continuous values, which the test with
    // 0.003 needs.
    KeyboardRulerTest()
    {
        for (const std::int32_t id : RangeIds())
            mModel.DeclareSteps(id, std::vector<std::string>(128, "s"));
    }

    // 256 pixels give each key 2 pixels, and the default height of 0.1 puts the keyboard into the
    // rows 90 to 99.
    std::unique_ptr<KeyboardRuler> MakeRuler(int style, float keyboardHeight = 0.1f)
    {
        auto ruler = std::make_unique<KeyboardRuler>("r", &mModel, AllIds(), style, keyboardHeight);
        ruler->setSize(256, 100);
        ruler->SetForegroundColour(juce::Colours::red);
        return ruler;
    }

    void SetStep(std::int32_t id, int step) { mModel.WriteFromOutside(id, static_cast<float>(step) / 127.0f); }

    Testing::RecordingParameterModel mModel;
};

TEST_F(KeyboardRulerTest, ANoteJustAboveZeroGlowsOnlyInTheKeyboardStyle)
{
    auto keyboard = MakeRuler(KeyboardRuler::kKeyboardStyle);
    auto velocity = MakeRuler(KeyboardRuler::kVelocityStyle);
    // 0.003 is less than half a velocity step, so the velocity style sees velocity 0 and shows
    // nothing, while the keyboard style lights the key of any note above zero.
    mModel.WriteFromOutside(kFirstKey + 60, 0.003f);
    const KeyboardRulerScene keys = keyboard->Layout();
    ASSERT_EQ(keys.mGlows.size(), 1u);
    // Columns of 2 pixels: the glow of key 60 is the one column at 121.
    EXPECT_EQ(keys.mGlows[0].mX, 121);
    EXPECT_FLOAT_EQ(keys.mGlows[0].mAlpha, 1.0f);
    EXPECT_TRUE(velocity->Layout().mGlows.empty());

    // 0.5 is velocity 64 in the velocity style.
    mModel.WriteFromOutside(kFirstKey + 60, 0.5f);
    // The glow now stands at the note's velocity and not at its key: 64 * 2 + 1 = 129.
    const KeyboardRulerScene scale = velocity->Layout();
    ASSERT_EQ(scale.mGlows.size(), 1u);
    EXPECT_EQ(scale.mGlows[0].mX, 129);
}

TEST_F(KeyboardRulerTest, AGlowFadesWithTheSquareOfTheDistanceFromItsCentre)
{
    auto ruler = MakeRuler(KeyboardRuler::kKeyboardStyle);
    // The wider ruler makes the fade visible; with 2 pixels a key only the centre column remains.
    ruler->setSize(1280, 100);
    mModel.WriteFromOutside(kFirstKey + 3, 1.0f);
    // q = 10, r = 5, centre int(3 * 10 + 5) = 35: columns 31 ... 39.
    std::vector<std::pair<int, float>> glows;
    for (const RulerGlowColumn& glow : ruler->Layout().mGlows)
        glows.emplace_back(glow.mX, glow.mAlpha);
    // The alpha is (1 - distance / 5) squared: 0.8 * 0.8 = 0.64 one column away and 0.2 * 0.2 =
    // 0.04 at four. At five it is 0, so columns 30 and 40 are not listed.
    const std::vector<std::pair<int, float>> expected = {{31, 0.04f}, {32, 0.16f}, {33, 0.36f}, {34, 0.64f}, {35, 1.0f},
                                                         {36, 0.64f}, {37, 0.36f}, {38, 0.16f}, {39, 0.04f}};
    ASSERT_EQ(glows.size(), expected.size());
    for (std::size_t i = 0; i < glows.size(); ++i)
    {
        EXPECT_EQ(glows[i].first, expected[i].first);
        EXPECT_NEAR(glows[i].second, expected[i].second, 1e-6f);
    }
}

TEST_F(KeyboardRulerTest, TheSelectedVelocityHidesOnlyTheLabelItFallsIn)
{
    auto ruler = MakeRuler(KeyboardRuler::kVelocityStyle);
    // The step is written before the slot is called, so the edit begins on velocity 17.
    SetStep(kFirstRange + 5, 17);
    Testing::CallSlot(*ruler, KeyboardRuler::kBeginEditSlot, static_cast<int>(kFirstRange + 5));
    EXPECT_EQ(ruler->GetSelectedKey(), 17);
    std::vector<std::string> texts;
    for (const RulerLabel& label : ruler->Layout().mLabels)
        texts.push_back(label.mText);
    // Sixteen again, as one label is hidden and the selected one added. The count alone would miss
    // a mistake, hence the checks by text.
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "16"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "8"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "24"), 1);
    // The selected label comes last. It starts at 17 * 2 = 34, inside the 16 pixels of the label
    // "16", which begins at 32.
    const RulerLabel selected = ruler->Layout().mLabels.back();
    EXPECT_EQ(selected.mText, "17");
    EXPECT_EQ(selected.mArea, juce::Rectangle<int>(34, 90, 16, 10));

    // The argument is not the id that began the edit, and the selection still ends.
    Testing::CallSlot(*ruler, KeyboardRuler::kEndEditSlot, 0);
    EXPECT_EQ(ruler->GetSelectedKey(), -1);
    EXPECT_EQ(ruler->Layout().mLabels.size(), 16u);
}

TEST_F(KeyboardRulerTest, AnEditMarksCoincidingPointsUntilItEnds)
{
    auto ruler = MakeRuler(KeyboardRuler::kKeyboardStyle);
    // The two points share step 40 at range positions 10 and 30, far enough apart to match.
    SetStep(kFirstRange + 10, 40);
    SetStep(kFirstRange + 30, 40);
    Testing::CallSlot(*ruler, KeyboardRuler::kBeginEditSlot, static_cast<int>(kFirstRange + 10));
    ASSERT_EQ(ruler->GetMarkers().count(kFirstRange + 10), 1u);
    // Matched against the third group: the line on the key's right edge.
    EXPECT_FALSE(ruler->GetMarkers().at(kFirstRange + 10));
    // Key 40 spans 80 to 82. Id 210 is matched with the third group and takes the right edge, 82;
    // id 230 is matched with a first group and takes the left edge, 80.
    EXPECT_EQ(ruler->Layout().mMarkers, (std::vector<int>{82, 80}));
    EXPECT_EQ(ruler->Layout().mSelectedKey, juce::Rectangle<int>(80, 90, 2, 10));

    // Moving to 0 loses the marker.
    SetStep(kFirstRange + 10, 0);
    EXPECT_EQ(ruler->GetMarkers().count(kFirstRange + 10), 0u);
    SetStep(kFirstRange + 10, 40);
    EXPECT_EQ(ruler->GetMarkers().size(), 2u);
    Testing::CallSlot(*ruler, KeyboardRuler::kEndEditAllSlot);
    EXPECT_TRUE(ruler->GetMarkers().empty());
    EXPECT_EQ(ruler->GetSelectedKey(), -1);
}

TEST_F(KeyboardRulerTest, KeysFollowTheOctavePatternInPixels)
{
    // A height of 0.5 gives the keys the lower 50 rows, so row 75 lies on a key and row 25 above
    // the keyboard.
    auto ruler = MakeRuler(KeyboardRuler::kKeyboardStyle, 0.5f);
    ruler->SetBackgroundColour(juce::Colours::blue);
    const juce::Image image = Testing::PaintContent(*ruler);
    // Key 60 at x = 120 is white and key 61 at 122 is black. Twelve keys of 2 pixels further on,
    // at 146, the pattern repeats.
    EXPECT_EQ(Testing::ArgbAt(image, 120, 75), 0xFFFFFFFFu);
    EXPECT_EQ(Testing::ArgbAt(image, 122, 75), 0xFF000000u);
    EXPECT_EQ(Testing::ArgbAt(image, 122 + 24, 75), 0xFF000000u);
    EXPECT_EQ(Testing::ArgbAt(image, 120, 25), 0xFF0000FFu);
    // The ruler refuses the mouse even on a key, so clicks go to what lies beneath it.
    EXPECT_FALSE(ruler->hitTest(120, 75));
}

class KeyboardRulerElementTest : public Testing::WidgetBuildTest
{
protected:
    // Takes the attributes as raw markup. A failed build is only recorded with EXPECT, because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    KeyboardRuler& BuildRuler(const std::string& attributes, int ids = 128)
    {
        const bool built = Build(R"(<kbdruler title="r" x="0" y="0" w="128" h="20" )" + attributes + ">" +
                                 Testing::ParamChildren(1, ids) + "</kbdruler>");
        EXPECT_TRUE(built) << ErrorMessage();
        return Get<KeyboardRuler>("r");
    }
};

// Pairs the style attribute as written in the markup with the style number expected from it.
class KeyboardRulerStyleTest : public KeyboardRulerElementTest,
                               public ::testing::WithParamInterface<std::pair<std::string, int>>
{
};

TEST_P(KeyboardRulerStyleTest, OnlyExactlyVelocitySelectsTheVelocityStyle)
{
    EXPECT_EQ(BuildRuler(GetParam().first).GetStyle(), GetParam().second);
}

// A different case, a longer word and an absent attribute all fall back to style 0.
INSTANTIATE_TEST_SUITE_P(Styles, KeyboardRulerStyleTest,
                         ::testing::Values(std::make_pair(std::string(R"(style="velocity")"), 1),
                                           std::make_pair(std::string(R"(style="Velocity")"), 0),
                                           std::make_pair(std::string(R"(style="velocity2")"), 0),
                                           std::make_pair(std::string(), 0)));

TEST_F(KeyboardRulerElementTest, TheKeyboardHeightIsAnExpressionOfTheKeyboardStyleOnly)
{
    // The attribute is calculated, not just read as a number: 1/4 becomes 0.25.
    EXPECT_FLOAT_EQ(BuildRuler(R"(keyboard_height="1/4")").GetKeyboardHeight(), 0.25f);
}

TEST_F(KeyboardRulerElementTest, TheVelocityStyleKeepsItsOwnHeight)
{
    // The 0.5 is ignored here and the height stays at 0.1.
    EXPECT_FLOAT_EQ(BuildRuler(R"(style="velocity" keyboard_height="0.5")").GetKeyboardHeight(), 0.1f);
}

TEST_F(KeyboardRulerElementTest, FewerThan128IdsStopTheBuild)
{
    // 127 is one id short of a full set of notes.
    EXPECT_FALSE(
        Build(R"(<kbdruler title="r" x="0" y="0" w="128" h="20">)" + Testing::ParamChildren(1, 127) + "</kbdruler>"));
    EXPECT_EQ(ErrorMessage(), "kbdruler r needs 128 parameters instead of 127");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
