// The velocity profile file read back what it wrote, and damaged copies of
// a profile never crash the reader nor give points that are not numbers.
#include "WidgetEnvironment.h"

#include "TestSupport/FileBytes.h"
#include "widgets/curves/VelocityProfileFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Status = VelocityProfileFile::ReadResult::Status;

class VelocityProfileFileTest : public ::testing::Test
{
protected:
    WidgetEnvironment mWidgets;
    // Initialised from mWidgets, so it must stay declared after it: members are constructed in the
    // order of their declaration.
    const std::string mPath = mWidgets.PathOf("p.vel");
};

TEST_F(VelocityProfileFileTest, WhatIsWrittenReadsBackInSixDecimals)
{
    // These values are exact both in binary and in six decimals, so the points can be compared for
    // equality. A value with more decimals would come back rounded.
    const VelocityProfileFile::Points points = {{0.0f, 1.0f}, {0.125f, 0.5f}, {1.0f, 0.0f}};
    ASSERT_TRUE(VelocityProfileFile::Write(mPath, points));
    const VelocityProfileFile::ReadResult read = VelocityProfileFile::Read(mPath);
    EXPECT_EQ(read.mStatus, Status::Read);
    EXPECT_EQ(read.mPoints, points);
    EXPECT_NE(Quindel::Testing::ReadFile(mPath).find(R"(x="0.125000" y="0.500000")"), std::string::npos);
}

TEST_F(VelocityProfileFileTest, AMissingFileIsRefusedAndOtherElementsAreIgnored)
{
    // Two outcomes are kept apart here: a file that cannot be opened is Refused, while one that is
    // read but holds a coordinate that is not a number is Failed.
    EXPECT_EQ(VelocityProfileFile::Read(mWidgets.PathOf("none.vel")).mStatus, Status::Refused);
    // The point has y before x and an attribute the reader does not know, so attributes are found
    // by name and not by position. The x of the comment element must not become a point.
    Quindel::Testing::WriteFile(mPath, R"(<rootnode><comment x="9"/><velocity-curve-point y="0.5" x="0.25" z="1"/>)"
                                       "</rootnode>");
    const VelocityProfileFile::ReadResult read = VelocityProfileFile::Read(mPath);
    EXPECT_EQ(read.mStatus, Status::Read);
    EXPECT_EQ(read.mPoints, (VelocityProfileFile::Points{{0.25f, 0.5f}}));
    Quindel::Testing::WriteFile(mPath, R"(<rootnode><velocity-curve-point x="nan" y="0.5"/></rootnode>)");
    EXPECT_EQ(VelocityProfileFile::Read(mPath).mStatus, Status::Failed);
}

// Every cut of the profile and every byte of it replaced by markup.
TEST_F(VelocityProfileFileTest, DamagedProfilesAreReadSafely)
{
    const std::string profile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
                                "\t<velocity-curve-point x=\"0.000000\" y=\"0.250000\"/>\n"
                                "\t<velocity-curve-point x=\"1.000000\" y=\"0.5\"/>\n</rootnode>\n";
    std::vector<std::string> damaged;
    // Each position gives five texts: the profile cut before it, and four copies with one byte
    // replaced. Position 0 gives the empty file.
    for (std::size_t position = 0; position < profile.size(); ++position)
    {
        damaged.push_back(profile.substr(0, position));
        for (const char replacement : {'<', '"', '&', '\0'})
        {
            std::string copy = profile;
            copy[position] = replacement;
            damaged.push_back(copy);
        }
    }
    // The status is not checked, because some damage leaves a readable profile: the longest cut
    // loses only the final newline. What must hold for each text, whatever its status, is that no
    // coordinate is NaN and that damage never adds to the two points written.
    for (const std::string& text : damaged)
    {
        Quindel::Testing::WriteFile(mPath, text);
        const VelocityProfileFile::ReadResult read = VelocityProfileFile::Read(mPath);
        for (const auto& [x, y] : read.mPoints)
            EXPECT_FALSE(std::isnan(x) || std::isnan(y)) << text;
        EXPECT_LE(read.mPoints.size(), 2u) << text;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
