// The 3-D wave display's id layout, its loading of slice and cursor blocks,
// the surface's strips and the hand-written look-at transform.
#include "ButtonTestSupport.h"
#include "OrlunTestSupport.h"
#include "RecordingParameterModel.h"
#include "WidgetBuild.h"

#include "widgets/orlun/ThreeDWaveDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Testing::FloatBlock;
using Testing::SliceBlock;

// The ids the tests use: 1 to 6 steer the camera, 7 chooses the partial, 8 carries the cursor
// block and 1000 starts the slice blocks, 51 for each of the 12 partials. Slice i of partial p,
// counted from 0, has id 1000 + 51 * p + i, so the blocks of partial 3 start at 1153.
constexpr std::int32_t kThreeDWaveDisplayPartialParam = 7;
constexpr std::int32_t kCursorParam = 8;
constexpr std::int32_t kFirstSliceParam = 1000;
// Step 0 stands for no partial and steps 1 to 12 for the partials, so a step is one above its
// partial index: step 3 loads partial 2.
constexpr int kPartialSteps = 13;

std::vector<std::int32_t> GivenIds()
{
    return {1, 2, 3, 4, 5, 6, kThreeDWaveDisplayPartialParam, kCursorParam, kFirstSliceParam};
}

// Level j of slice i of partial p, distinct for every triple.
float LevelOf(int partial, int slice, int harmonic)
{
    // Slices add at most 0.50 and harmonics at most 0.0023, less than one slice step, so the parts
    // can't run into each other: LevelOf(3, 7, 2) is 3.0702. A wrong partial, slice or harmonic
    // thus shows up in the value itself.
    return static_cast<float>(partial) + 0.01f * static_cast<float>(slice) + 0.0001f * static_cast<float>(harmonic);
}

std::vector<float> LevelsOf(int partial, int slice)
{
    std::vector<float> levels;
    for (int harmonic = 0; harmonic < 24; ++harmonic)
        levels.push_back(LevelOf(partial, slice, harmonic));
    return levels;
}

// A cursor block whose record of the partial holds the position and level.
std::string CursorBlock(int partial, float position, float level)
{
    // Twelve records of six floats make 288 bytes. Position and level are the last two floats of a
    // record, so partial 2 has them at 16 and 17; the other floats stay 0.
    std::vector<float> floats(72, 0.0f);
    floats[static_cast<std::size_t>(6 * partial + 4)] = position;
    floats[static_cast<std::size_t>(6 * partial + 5)] = level;
    return FloatBlock(floats);
}

// Keeps a model filled with whole slices for the 12 partials, so a test only has to spoil the
// block it is about. What is set before Load is found by the display as it loads; afterwards a
// write from outside or a call of the update slot makes it read the model again.
class ThreeDWaveTest : public ::testing::Test
{
protected:
    ThreeDWaveTest()
    {
        mModel.DeclareSteps(kThreeDWaveDisplayPartialParam, std::vector<std::string>(kPartialSteps, "p"));
        for (int partial = 0; partial < 12; ++partial)
            for (int slice = 0; slice < 51; ++slice)
                SetSlice(partial, slice, SliceBlock(1.0f, LevelsOf(partial, slice)));
        mModel.Parameter(kCursorParam).mIsData = true;
    }

    // Changes the stored block without telling the display. A display that is already loaded shows
    // the change after its next load, which the tests start with kUpdateSlot.
    void SetSlice(int partial, int slice, const std::string& block)
    {
        Testing::RecordedParameter& parameter = mModel.Parameter(kFirstSliceParam + 51 * partial + slice);
        parameter.mIsData = true;
        parameter.mData = block;
    }

    void SelectStep(int step, int steps = kPartialSteps)
    {
        // The model holds normalised values, so a step becomes step / (steps - 1): step 3 of 13 is
        // 0.25. The step count is set first, because the same value means another step under
        // another count.
        mModel.Parameter(kThreeDWaveDisplayPartialParam).mNbSteps = steps;
        mModel.WriteFromOutside(kThreeDWaveDisplayPartialParam,
                                static_cast<float>(step) / static_cast<float>(steps - 1));
    }

    void SetCursor(const std::string& block)
    {
        // The block must be in place before the write that announces the parameter, as the display
        // reads it in response. The written 0 carries nothing by itself.
        mModel.Parameter(kCursorParam).mData = block;
        mModel.WriteFromOutside(kCursorParam, 0.0f);
    }

    // Every loaded level equals the partial's.
    ::testing::AssertionResult HoldsPartial(int partial)
    {
        // With a last slice index of -1 the loops don't run and the result is a success, so tests
        // check mLastSliceIndex before they rely on this.
        const ThreeDWaveState state = mDisplay->GetState();
        for (int slice = 0; slice <= state.mLastSliceIndex; ++slice)
            for (int harmonic = 0; harmonic < 24; ++harmonic)
                if (state.mSlices[slice][harmonic] != LevelOf(partial, slice, harmonic))
                    return ::testing::AssertionFailure() << "slice " << slice << " harmonic " << harmonic;
        return ::testing::AssertionSuccess();
    }

    void Load()
    {
        // Ids are expanded before construction, since the display expects the full layout of 620.
        // The parameters are read in UpdateAfterChildrenLoading, so the state is worth looking at
        // only after that call.
        mDisplay = std::make_unique<ThreeDWaveDisplay>("d", &mModel, ThreeDWaveDisplay::ExpandParamIds(GivenIds()),
                                                       std::string());
        mDisplay->UpdateAfterChildrenLoading();
    }

    // Declared before mDisplay and so destroyed after it, because the display is given a pointer
    // to the model.
    Testing::RecordingParameterModel mModel;
    std::unique_ptr<ThreeDWaveDisplay> mDisplay;
};

TEST(ThreeDWaveIds, NineGivenIdsBecomeTheLayoutOf620)
{
    const std::vector<std::int32_t> ids = ThreeDWaveDisplay::ExpandParamIds(GivenIds());
    ASSERT_EQ(ids.size(), 620u);
    EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.begin() + 8),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, kThreeDWaveDisplayPartialParam, kCursorParam}));
    // Position 8 + 51 * p + i holds slice i of partial p. Position 161 is thus partial 3, slice 0,
    // and 619 is partial 11, slice 50, the end of the layout.
    EXPECT_EQ(ids[8], kFirstSliceParam);
    EXPECT_EQ(ids[161], kFirstSliceParam + 153);
    EXPECT_EQ(ids[619], kFirstSliceParam + 611);
}

TEST_F(ThreeDWaveTest, ThePartialParameterChoosesWhoseBlocksAreLoaded)
{
    SelectStep(3);
    Load();
    EXPECT_EQ(mDisplay->GetPartialIndex(), 2);
    EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, 50);
    EXPECT_TRUE(HoldsPartial(2));

    // Step 4: the blocks at positions 161 ... 211.
    SelectStep(4);
    EXPECT_EQ(mDisplay->GetPartialIndex(), 3);
    EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, 50);
    EXPECT_TRUE(HoldsPartial(3));
}

TEST_F(ThreeDWaveTest, LoadingStopsAtTheFirstBlockThatIsNoSlice)
{
    // mBlock replaces the block of mSlice, and mLastSlice is the index of the last slice then
    // loaded, one below the spoilt one; -1 means that none was loaded.
    struct Case
    {
        const char* mName;
        int mSlice;
        std::string mBlock;
        int mLastSlice;
    };
    // A slice needs a marker of 1 and exactly 448 bytes. Values just beside both limits are tried,
    // as well as the first and the last slice, where the stop leaves nothing or 50 slices.
    const std::vector<Case> cases = {
        {"marker 0.999", 3, SliceBlock(0.999f, LevelsOf(3, 3)), 2},
        {"marker 0", 5, SliceBlock(0.0f, LevelsOf(3, 5)), 4},
        {"447 bytes", 2, SliceBlock(1.0f, LevelsOf(3, 2)).substr(0, 447), 1},
        {"449 bytes", 2, SliceBlock(1.0f, LevelsOf(3, 2)) + "x", 1},
        {"empty", 0, "", -1},
        {"last slice", 50, "", 49},
    };
    SelectStep(4);
    Load();
    for (const Case& test : cases)
    {
        SetSlice(3, test.mSlice, test.mBlock);
        Testing::CallSlot(*mDisplay, ThreeDWaveDisplay::kUpdateSlot);
        EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, test.mLastSlice) << test.mName;
        // Puts the whole block back, or the next case could stop at this slice instead of its own.
        SetSlice(3, test.mSlice, SliceBlock(1.0f, LevelsOf(3, test.mSlice)));
    }
    // The slices past the stop keep what an earlier load gave them.
    SetSlice(3, 1, "");
    Testing::CallSlot(*mDisplay, ThreeDWaveDisplay::kUpdateSlot);
    const ThreeDWaveState state = mDisplay->GetState();
    EXPECT_EQ(state.mLastSliceIndex, 0);
    EXPECT_EQ(state.mSlices[7][2], LevelOf(3, 7, 2));
}

TEST_F(ThreeDWaveTest, NoPartialOrAStepBeyondTheTwelveLoadsNothing)
{
    SelectStep(0);
    Load();
    EXPECT_EQ(mDisplay->GetPartialIndex(), -1);
    EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, -1);

    // A good partial in between fills the state again, so the -1 that follows must come from step
    // 15 and isn't left over from step 0.
    SelectStep(5);
    EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, 50);
    // Step 15 of 20 would read past the 620 ids.
    SelectStep(15, 20);
    // Step 15 would be partial index 14, whose blocks would begin at position 8 + 51 * 14 = 722.
    EXPECT_EQ(mDisplay->GetPartialIndex(), -1);
    EXPECT_EQ(mDisplay->GetState().mLastSliceIndex, -1);
}

TEST_F(ThreeDWaveTest, LevelsThatAreNoNumbersLieFlat)
{
    // Only the two bad levels become 0; harmonic 5 next to them keeps its value and the slice
    // still counts as loaded.
    std::vector<float> levels = LevelsOf(0, 0);
    levels[3] = std::numeric_limits<float>::quiet_NaN();
    levels[4] = std::numeric_limits<float>::infinity();
    SetSlice(0, 0, SliceBlock(1.0f, levels));
    SelectStep(1);
    Load();
    const ThreeDWaveState state = mDisplay->GetState();
    EXPECT_EQ(state.mSlices[0][3], 0.0f);
    EXPECT_EQ(state.mSlices[0][4], 0.0f);
    EXPECT_EQ(state.mSlices[0][5], levels[5]);
}

TEST_F(ThreeDWaveTest, TheCursorTakesItsPartialsRecordOfTheRightSize)
{
    SelectStep(3);
    Load();
    struct Case
    {
        const char* mName;
        std::string mBlock;
        int mSlice;
        float mLevel;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The position is scaled by the last slice index, 50 here, so 0.5 gives slice 25 and 1e30 is
    // held at 50. One bad number drops the whole record: with a level that is no number, the good
    // position 0.5 isn't taken either.
    const std::vector<Case> cases = {
        {"end", CursorBlock(2, 1.0f, 0.5f), 50, 0.5f},
        {"middle", CursorBlock(2, 0.5f, -0.25f), 25, -0.25f},
        {"start", CursorBlock(2, 0.0f, 1.0f), 0, 1.0f},
        {"other partial's record", CursorBlock(5, 0.5f, 0.5f), 0, 0.0f},
        {"287 bytes", CursorBlock(2, 0.5f, 0.5f).substr(0, 287), 0, 0.0f},
        {"position no number", CursorBlock(2, nan, 0.5f), 0, 0.0f},
        {"level no number", CursorBlock(2, 0.5f, nan), 0, 0.0f},
        {"far beyond", CursorBlock(2, 1e30f, 0.1f), 50, 0.1f},
    };
    for (const Case& test : cases)
    {
        // Each case starts from slice 0 and level 0, so that the result of the case before can't
        // show through when a block is turned down.
        SetCursor(CursorBlock(2, 0.0f, 0.0f));
        SetCursor(test.mBlock);
        const ThreeDWaveState state = mDisplay->GetState();
        EXPECT_EQ(state.mCursorSlice, test.mSlice) << test.mName;
        EXPECT_EQ(state.mCursorLevel, test.mLevel) << test.mName;
    }
}

TEST_F(ThreeDWaveTest, TheCameraParametersSpanMinusOneToOne)
{
    // A normalised value v becomes 2 * v - 1: 0.75 gives 0.5 and 0 gives -1. Ids 1 to 6 fill view
    // points 0 to 5, both on loading and on a later write.
    mModel.Declare(1).mValue = 0.75f;
    mModel.Declare(6).mValue = 0.0f;
    Load();
    EXPECT_EQ(mDisplay->GetState().mViewPoints[0], 0.5f);
    EXPECT_EQ(mDisplay->GetState().mViewPoints[5], -1.0f);
    mModel.WriteFromOutside(4, 1.0f);
    EXPECT_EQ(mDisplay->GetState().mViewPoints[3], 1.0f);
}

TEST(ThreeDWaveStrips, EachStripRunsFromTheFartherSliceToTheNearerPerHarmonic)
{
    ThreeDWaveState state;
    for (int slice = 0; slice < 3; ++slice)
        for (int harmonic = 0; harmonic < 24; ++harmonic)
            state.mSlices[slice][harmonic] = LevelOf(0, slice, harmonic);
    state.mLastSliceIndex = 2;
    state.mCursorSlice = 1;
    state.mCursorLevel = 0.5f;
    const std::vector<WaveStrip> strips = BuildWaveStrips(state);
    ASSERT_EQ(strips.size(), 2u);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 24; ++j)
        {
            const WaveVertex& far = strips[i].mVertices[2 * j];
            const WaveVertex& near = strips[i].mVertices[2 * j + 1];
            // Multiplied by 1/23 instead of divided by 23, since the two can differ in the last
            // bit and the comparison below is exact.
            const float x = static_cast<float>(j) * (1.0f / 23.0f);
            EXPECT_EQ(far.mX, x);
            EXPECT_EQ(near.mX, x);
            EXPECT_EQ(far.mY, LevelOf(0, i + 1, j)) << i << " " << j;
            EXPECT_EQ(near.mY, LevelOf(0, i, j)) << i << " " << j;
            EXPECT_EQ(far.mZ, static_cast<float>(i + 1) / 2.0f);
            EXPECT_EQ(near.mZ, static_cast<float>(i) / 2.0f);
        }
    // The strip of the cursor's slice gets the green (level + 1) / 2, here 0.75 for a level of
    // 0.5; the strip beside it stays at 1.
    EXPECT_EQ(strips[0].mGreen, 1.0f);
    EXPECT_EQ(strips[1].mGreen, 0.75f);
}

TEST(ThreeDWaveStrips, FewerThanTwoSlicesMakeNoSurfaceAndFiftyOneMakeFifty)
{
    ThreeDWaveState state;
    for (const int last : {-1, 0})
    {
        state.mLastSliceIndex = last;
        EXPECT_TRUE(BuildWaveStrips(state).empty()) << last;
    }
    state.mLastSliceIndex = 50;
    const std::vector<WaveStrip> strips = BuildWaveStrips(state);
    ASSERT_EQ(strips.size(), 50u);
    // The first vertex of a strip belongs to its farther slice, here slice 50 of 50, so the depth
    // ends at exactly 1.
    EXPECT_EQ(strips.back().mVertices[0].mZ, 1.0f);
}

TEST(ThreeDWaveStrips, TheCursorOnStripZeroAtLevelZeroStaysFullGreen)
{
    ThreeDWaveState state;
    state.mLastSliceIndex = 3;
    state.mCursorSlice = 0;
    state.mCursorLevel = 0.0f;
    // By the formula level 0 would give 0.5, as it does on strip 2 below. Slice 0 together with
    // level 0 is the exception; at level -1 strip 0 is darkened like the others.
    EXPECT_EQ(BuildWaveStrips(state)[0].mGreen, 1.0f);
    state.mCursorSlice = 2;
    EXPECT_EQ(BuildWaveStrips(state)[2].mGreen, 0.5f);
    state.mCursorSlice = 0;
    state.mCursorLevel = -1.0f;
    EXPECT_EQ(BuildWaveStrips(state)[0].mGreen, 0.0f);
}

// The matrix applied to a point (column-major, w = 1).
std::array<float, 3> Apply(const std::array<float, 16>& m, const std::array<float, 3>& p)
{
    // Elements 12 to 14 are the translation. The fourth row is left out because a look-at matrix
    // leaves w at 1, so no division is needed.
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

TEST(ThreeDWaveLookAt, TheEyeGoesToTheOriginAndTheCentreStraightAhead)
{
    const std::vector<std::pair<std::array<float, 3>, std::array<float, 3>>> cases = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.5f, 0.3f, 0.8f}, {-0.2f, 0.1f, 0.0f}},
        {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& [eye, centre] : cases)
    {
        const std::array<float, 16> m = LookAtMatrix(eye, centre, {0.0f, 1.0f, 0.0f});
        const std::array<float, 3> atEye = Apply(m, eye);
        const std::array<float, 3> atCentre = Apply(m, centre);
        const float distance = std::hypot(centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(atEye[i], 0.0f, 1e-6f);
        EXPECT_NEAR(atCentre[0], 0.0f, 1e-6f);
        EXPECT_NEAR(atCentre[1], 0.0f, 1e-6f);
        // The view looks down the negative z axis, as is usual in OpenGL, so the centre lands at
        // minus its distance: -1 in the first case and -2 in the third.
        EXPECT_NEAR(atCentre[2], -distance, 1e-6f);
        // Up stays up: a point above the centre is above on screen.
        EXPECT_GT(Apply(m, {centre[0], centre[1] + 0.5f, centre[2]})[1], 0.0f);
    }
}

// With eye and centre in one place there is no direction, and with a direction along up the cross
// product that gives the sideways axis is zero. Neither can be normalised, so the identity is
// returned instead of values that are no numbers.
TEST(ThreeDWaveLookAt, TheEyeOnTheCentreOrLookingAlongUpGivesTheIdentity)
{
    std::array<float, 16> identity{};
    identity[0] = identity[5] = identity[10] = identity[15] = 1.0f;
    EXPECT_EQ(LookAtMatrix({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), identity);
    EXPECT_EQ(LookAtMatrix({0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), identity);
}

class ThreeDWaveElementTest : public Testing::WidgetBuildTest
{
protected:
    // The children carry the ids 1 to ids, so the ninth, the base of the slice blocks, is 9.
    static std::string Element(int ids, const std::string& attributes = "")
    {
        return R"(<3dwavedisplay title="d" x="0" y="0" w="50" h="50" )" + attributes + ">" +
               Testing::ParamChildren(1, ids) + "</3dwavedisplay>";
    }
};

TEST_F(ThreeDWaveElementTest, NineIdsBindTheWholeLayout)
{
    ASSERT_TRUE(Build(Element(9))) << ErrorMessage();
    EXPECT_EQ(Get<ThreeDWaveDisplay>("d").GetNbParameters(), 620);
    // The last position is 611 beyond the base id 9.
    EXPECT_EQ(Get<ThreeDWaveDisplay>("d").GetParamIdAt(619), 9 + 611);
}

TEST_F(ThreeDWaveElementTest, FewerThanNineIdsStopTheBuild)
{
    EXPECT_FALSE(Build(Element(8)));
    EXPECT_EQ(ErrorMessage(), "3dwavedisplay d needs 9 parameters instead of 8");
}

// The image is looked up while the element is built, so a wrong name fails the build and doesn't
// wait for the first frame.
TEST_F(ThreeDWaveElementTest, AMissingBackgroundImageStopsTheBuild)
{
    EXPECT_FALSE(Build(Element(9, R"(opengl-bg-img="nope.png")")));
    EXPECT_EQ(ErrorMessage(), "Can't find image nope.png for 3dwavedisplay d");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
