// The time-slice selector lands only on slices that exist.
#include "WidgetBuild.h"

#include "widgets/orlun/TimeSliceSelector.h"

#include <gtest/gtest.h>

#include <limits>

namespace Quindel::JuceQuindelLib
{
namespace
{
// These ids are repeated as plain text in the markup that BuildWith passes on, so both places must
// change together. Slice n has its exists flag at 100 + n, which takes up ids 100 to 150.
constexpr std::int32_t kTimeSliceSelectorSelectedParam = 10;
constexpr std::int32_t kFirstExistsParam = 100;

class TimeSliceSelectorTest : public Testing::WidgetBuildTest
{
protected:
    // With 51 steps the selected slice is stored as slice / 50, so slice 50 is 1.0 and slice 2 is
    // 0.04.
    TimeSliceSelectorTest() { mModel.DeclareSteps(kTimeSliceSelectorSelectedParam, std::vector<std::string>(51, "s")); }

    // Every flag is first declared as "no" and then the listed slices are switched on, all before
    // the build. EXPECT_TRUE is used because a fatal ASSERT cannot stand in a function that
    // returns a value.
    TimeSliceSelector& BuildWith(const std::vector<int>& existing)
    {
        for (int slice = 0; slice < 51; ++slice)
            mModel.DeclareSteps(kFirstExistsParam + slice, {"no", "yes"}, 0.0f);
        for (const int slice : existing)
            mModel.Parameter(kFirstExistsParam + slice).mValue = 1.0f;
        const bool built = Build(R"(<timesliceselector title="t" x="0" y="0" w="40" h="20" style="0">)"
                                 R"(<multiple_params param="10"/><multiple_params param="100"/></timesliceselector>)");
        EXPECT_TRUE(built) << ErrorMessage();
        return Get<TimeSliceSelector>("t");
    }

    // The middle of the slice's 1/51 share of the travel, away from rounding at the borders: slice
    // 7 gives 7.5 / 51, about 0.147.
    static float AtSlice(int slice) { return (static_cast<float>(slice) + 0.5f) / 51.0f; }
};

TEST_F(TimeSliceSelectorTest, APositionMovesDownToTheNearestExistingSlice)
{
    TimeSliceSelector& selector = BuildWith({0, 1, 2, 7});
    // Slices 3 to 6 are missing, so a position on 6 falls to 2, and everything above 7 falls to 7.
    // Positions below the range and NaN end at slice 0.
    const std::vector<std::pair<float, int>> cases = {
        {1.0f, 7},       {AtSlice(50), 7}, {AtSlice(7), 7},
        {AtSlice(6), 2}, {AtSlice(2), 2},  {AtSlice(1), 1},
        {0.0f, 0},       {-0.5f, 0},       {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [position, slice] : cases)
        EXPECT_EQ(selector.SliceAt(position), slice) << position;
}

TEST_F(TimeSliceSelectorTest, TheTopSelectsTheLastOfTheLeadingSlices)
{
    TimeSliceSelector& selector = BuildWith({0, 1, 2});
    selector.SetValueFromPosition(1.0f);
    // The stored value is scaled by the 51 declared steps and not by the three existing slices, so
    // the top gives 0.04 here and not 1.0.
    EXPECT_FLOAT_EQ(mModel.Value(kTimeSliceSelectorSelectedParam), 2.0f / 50.0f);
    EXPECT_EQ(selector.GetStyle(), kDraggableText);
}

TEST_F(TimeSliceSelectorTest, WithOnlySliceZeroEveryPositionSelectsIt)
{
    TimeSliceSelector& selector = BuildWith({0});
    for (const float position : {0.0f, 0.3f, 0.99f, 1.0f})
    {
        selector.SetValueFromPosition(position);
        EXPECT_EQ(mModel.Value(kTimeSliceSelectorSelectedParam), 0.0f) << position;
    }
}

TEST_F(TimeSliceSelectorTest, OneIdStopsTheBuild)
{
    // The param attribute supplies a single id, while the selector needs both the selected slice
    // and the first exists flag.
    EXPECT_FALSE(Build(R"(<timesliceselector title="t" x="0" y="0" w="40" h="20" param="10"/>)"));
    EXPECT_EQ(ErrorMessage(), "timesliceselector t needs 2 parameters instead of 1");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
