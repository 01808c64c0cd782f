// The equaliser's arithmetic: value tables, overrides, sections checked
// against an independent evaluation of each biquad, pixel mappings and the
// curve and area paths.
#include "widgets/screens/EqResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Stands both for a bad input value and, in PointsOf, for a closed sub-path. It compares unequal
// to itself, so the checks for it go through std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The plot of a 1035 x 214 view with the grid's margins (35, 14, 10, 5).
EqResponse::Geometry GridGeometry(int width = 1035, int height = 214)
{
    // The margins are left, bottom, right and top, so the default plot covers x 35 to 1025 and y 5
    // to 200. Many numbers below are worked out from these edges.
    return {width, height, 35, 14, 10, 5};
}

// Band values at 0 dB, all bands off.
EqResponse::Bands FlatBands()
{
    EqResponse::Bands bands;
    bands.mFrequency = {0.1f, 0.3f, 0.5f, 0.7f};
    bands.mGain = {0.5f, 0.5f, 0.5f, 0.5f};
    bands.mQ = {0.5f, 0.5f, 0.5f, 0.5f};
    bands.mEnabled = {0, 0, 0, 0};
    return bands;
}

// A minimum of 12 and a maximum of 20000 Hz give the integer quotient 1666 that the axis and the Q
// scaling use. Overrides or another geometry are set by the tests on the returned object, after
// the bands.
EqResponse MakeResponse(const EqResponse::Bands& bands, int minFrequency = 12, int maxFrequency = 20000)
{
    EqResponse response;
    response.SetRange(minFrequency, maxFrequency);
    response.SetGeometry(GridGeometry());
    response.SetBands(bands);
    return response;
}

// |H(e^jw)| of the band's section, straight from its difference equation.
double IndependentMagnitude(const EqResponse::Sections& s, int band, double frequency)
{
    const std::size_t b = static_cast<std::size_t>(band);
    // z1 is a delay of one sample at 44100 Hz. Each further factor of z1 delays by one more
    // sample, so the polynomials need no trigonometry of their own.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / 44100.0);
    const std::complex<double> numerator = s.mB0[b] + s.mB1[b] * z1 + s.mB2[b] * z1 * z1;
    const std::complex<double> denominator = 1.0 + s.mA1[b] * z1 + s.mA2[b] * z1 * z1;
    return std::abs(numerator / denominator);
}

// The points of a path in order, each with whether it starts a sub-path;
// (NaN, NaN) marks a close.
struct PathPoint
{
    bool mStart;
    float mX;
    float mY;
};
// Straight segments alone are read; a quadratic or cubic segment would be dropped without notice,
// and the point counts in the tests would then fall short. A close takes an entry of its own,
// which those counts include.
std::vector<PathPoint> PointsOf(const juce::Path& path)
{
    std::vector<PathPoint> points;
    for (juce::Path::Iterator it(path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            points.push_back({true, it.x1, it.y1});
        else if (it.elementType == juce::Path::Iterator::lineTo)
            points.push_back({false, it.x1, it.y1});
        else if (it.elementType == juce::Path::Iterator::closePath)
            points.push_back({false, kNaN, kNaN});
    }
    return points;
}
} // namespace

TEST(EqResponseTest, BandValuesWalkTheFrequencyTable)
{
    struct Case
    {
        int mMinFrequency;
        float mValue;
        float mHz;
    };
    // Between table entries the result is linear: 0.05 gives 75.0525, halfway between 20 and
    // 130.105. With a minimum of 100 Hz, value 0 starts at 130.105 rather than at 100. Values
    // outside 0 to 1 are held at the ends.
    const Case cases[] =
        {
            {12, 0.0f, 20.0f},     {12, 1.0f, 20000.0f},  {12, 0.5f, 2018.0f},
            {12, 0.05f, 75.0525f}, {100, 0.0f, 130.105f}, {100, 1.0f, 20000.0f},
            {12, -0.3f, 20.0f},    {12, 7.0f, 20000.0f},  {12, kNaN, 20.0f}, // NaN reads as 0 before the table
        };
    for (const Case& test : cases)
    {
        SCOPED_TRACE("min " + std::to_string(test.mMinFrequency) + ", value " + std::to_string(test.mValue));
        const EqResponse response = MakeResponse(FlatBands(), test.mMinFrequency);
        EXPECT_NEAR(response.TableFrequency(test.mValue), test.mHz, 1e-3f);
    }
}

TEST(EqResponseTest, OnlyValidOverridesRemapABandsFrequency)
{
    struct Case
    {
        const char* mName;
        EqResponse::Override mRange;
        float mAtZero;
        float mAtOne;
    };
    // An override counts when its lower end is at least 0 and lies below its upper end. So 0 to 50
    // is taken, although the axis starts at 12 Hz, while 300 to 300 leaves the band on the shared
    // table.
    const Case cases[] = {
        {"valid", {100, 1000}, 100.0f, 1000.0f},
        {"lower end -1", {-1, 1000}, 20.0f, 20000.0f},
        {"upper end equal", {300, 300}, 20.0f, 20000.0f},
        {"upper end below", {500, 300}, 20.0f, 20000.0f},
        {"lower end 0", {0, 50}, 0.0f, 50.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EqResponse response = MakeResponse(FlatBands());
        response.SetOverride(2, test.mRange);
        EXPECT_NEAR(response.BandFrequency(0.0f, 2), test.mAtZero, 1e-3f);
        EXPECT_NEAR(response.BandFrequency(1.0f, 2), test.mAtOne, 1e-3f);
        // Other bands and indices outside the bands never take it.
        EXPECT_NEAR(response.BandFrequency(1.0f, 1), 20000.0f, 1e-3f);
        EXPECT_NEAR(response.BandFrequency(0.0f, 7), 20.0f, 1e-3f);
    }
}

TEST(EqResponseTest, GainAndQTables)
{
    EXPECT_NEAR(EqResponse::GainDecibels(0.5f), 0.0, 1e-9);
    EXPECT_NEAR(EqResponse::GainDecibels(0.0f), -20.0, 1e-6);
    EXPECT_NEAR(EqResponse::GainDecibels(1.0f), 20.0, 1e-6);
    // Between 0.5 and 1 it is the amplitude that runs in a straight line, from 1 to 10: 0.75 gives
    // 5.5, which is about 14.8 dB and not 10.
    EXPECT_NEAR(EqResponse::GainAmplitude(0.75f), 5.5f, 1e-5f);
    EXPECT_NEAR(EqResponse::GainDecibels(kNaN), -20.0, 1e-6);

    // 20 .. 20000 Hz spans the table's own three decades: the table as it is.
    const EqResponse full = MakeResponse(FlatBands(), 20, 20000);
    EXPECT_FLOAT_EQ(full.QFactor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(full.QFactor(0.4f), 4.0f);
    EXPECT_FLOAT_EQ(full.QFactor(0.5f), 6.0f);
    EXPECT_FLOAT_EQ(full.QFactor(1.0f), 20.0f);
    // The default 12 Hz: 2^(1 - log10(20000 ÷ 12 = 1666) / 3).
    const EqResponse wide = MakeResponse(FlatBands());
    // The exponent is 1 - 3.2217 / 3 = -0.0739, which takes the Q of 20 down to about 19.0. The
    // wider the range, the lower the Q.
    EXPECT_NEAR(wide.QFactor(1.0f), 20.0 * std::pow(2.0, 1.0 - std::log10(1666.0) / 3.0), 1e-4);
}

TEST(EqResponseTest, ZeroDecibelsGivesIdentitySectionsForEveryBand)
{
    EqResponse::Bands bands = FlatBands();
    bands.mEnabled = {1, 1, 1, 1};
    const EqResponse response = MakeResponse(bands);
    const EqResponse::Sections& s = response.GetSections();
    for (std::size_t b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        // At 0 dB the numerator must equal the denominator, so that the section cancels to 1 at
        // each frequency. The bands are switched on, which shows that the flat result comes from
        // the coefficients and not from skipping them.
        EXPECT_NEAR(s.mB0[b], 1.0, 1e-12);
        EXPECT_NEAR(s.mB1[b], s.mA1[b], 1e-12);
        EXPECT_NEAR(s.mB2[b], s.mA2[b], 1e-12);
    }
    for (const double f : {20.0, 1000.0, 15000.0})
        EXPECT_NEAR(response.DisplayedLevel(f), 0.0, 1e-9);
}

TEST(EqResponseTest, ResponseMatchesAnIndependentEvaluationOfEachSection)
{
    EqResponse::Bands bands = FlatBands();
    bands.mGain = {0.9f, 0.2f, 0.7f, 0.3f};
    bands.mQ = {0.0f, 0.3f, 0.8f, 0.0f};
    bands.mEnabled = {1, 1, 1, 1};
    const EqResponse response = MakeResponse(bands);
    for (const double f : {30.0, 250.0, 1000.0, 4000.0, 12000.0})
    {
        SCOPED_TRACE(f);
        double product = 1.0;
        for (int band = 0; band < 4; ++band)
            product *= IndependentMagnitude(response.GetSections(), band, f);
        // A ratio keeps the tolerance relative, whatever the size of the product. Both sides share
        // the coefficients from GetSections, so this checks their evaluation; that the
        // coefficients suit the gains is left to the next test.
        EXPECT_NEAR(response.GetResponse(f) / product, 1.0, 1e-9);
    }
}

// Each section alone, at the frequency where its nominal gain shows.
TEST(EqResponseTest, EachBandShowsItsNominalGainWhereItActs)
{
    struct Case
    {
        const char* mName;
        int mBand;
        float mGain;
        // Where to look: the band's centre (-1), or a fixed frequency.
        double mAt;
        // A peak reaches its gain exactly at its centre, so 1e-6 will do. A shelf merely
        // approaches it towards 0 Hz or towards 22050 Hz, half the sample rate, and needs more
        // room.
        double mTolerance;
    };
    const Case cases[] = {
        {"peak 2 boost at its centre", 1, 1.0f, -1.0, 1e-6},
        {"peak 2 cut at its centre", 1, 0.0f, -1.0, 1e-6},
        {"peak 3 boost at its centre", 2, 0.8f, -1.0, 1e-6},
        {"low shelf boost near 1 Hz", 0, 1.0f, 1.0, 0.01},
        {"low shelf cut near 1 Hz", 0, 0.1f, 1.0, 0.01},
        {"high shelf boost near Nyquist", 3, 1.0f, 22049.0, 0.05},
        {"high shelf cut near Nyquist", 3, 0.15f, 22049.0, 0.05},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EqResponse::Bands bands = FlatBands();
        bands.mFrequency = {0.3f, 0.45f, 0.6f, 0.2f};
        bands.mGain[static_cast<std::size_t>(test.mBand)] = test.mGain;
        bands.mEnabled[static_cast<std::size_t>(test.mBand)] = 1;
        const EqResponse response = MakeResponse(bands);
        const double at =
            test.mAt > 0.0 ? test.mAt : response.BandFrequency(bands.mFrequency[std::size_t(test.mBand)], test.mBand);
        EXPECT_NEAR(response.DisplayedLevel(at), EqResponse::GainDecibels(test.mGain), test.mTolerance);
    }
}

TEST(EqResponseTest, AllBandsOffGiveAStraightMiddleLine)
{
    EqResponse::Bands bands = FlatBands();
    bands.mGain = {0.9f, 0.1f, 0.2f, 1.0f};
    EqResponse response = MakeResponse(bands);
    // The gains are far from 0.5, yet bands that are off leave the response at exactly 1, with no
    // rounding left over.
    EXPECT_EQ(response.GetResponse(440.0), 1.0);
    juce::Path curve;
    juce::Path area;
    response.BuildCurve(curve, area);
    const EqResponse::Geometry g = GridGeometry();
    const float middle =
        static_cast<float>(g.mHeight - g.mBottom) - static_cast<float>(g.mHeight - g.mBottom - g.mTop) / 2.0f;
    const std::vector<PathPoint> points = PointsOf(curve);
    ASSERT_GT(points.size(), 900u);
    for (const PathPoint& point : points)
        ASSERT_FLOAT_EQ(point.mY, middle);
    EXPECT_EQ(points.front().mX, 35.0f);
    EXPECT_EQ(points[1].mX, 36.0f);
}

TEST(EqResponseTest, PixelMappingsRoundTrip)
{
    EqResponse response = MakeResponse(FlatBands());
    // On the logarithmic axis this range takes about 200 of the plot's 990 pixels, as ln(4.5) /
    // ln(1666) is 0.203, so one pixel covers more of the value.
    response.SetOverride(3, {2000, 9000});
    for (int band : {0, 3})
        for (const float value : {0.0f, 0.13f, 0.5f, 0.77f, 0.95f})
        {
            SCOPED_TRACE(std::to_string(band) + " at " + std::to_string(value));
            const int x = response.BandToX(value, band);
            // The floor to a whole pixel costs a pixel; the override stretches it.
            EXPECT_NEAR(response.XToBandValue(x, band), value, band == 0 ? 0.01f : 0.03f);
        }
    const EqResponse::Geometry g = GridGeometry();
    EXPECT_EQ(response.FrequencyToX(12.0), g.mLeft);
    EXPECT_NEAR(response.XToFrequency(g.mLeft), 12.0, 1e-9);
    // The axis divides by ln(20000 ÷ 12 = 1666), so 20000 Hz lies a little past the plot.
    EXPECT_EQ(response.FrequencyToX(20000.0), 1025);
    // The right end of the plot is 12 · 1666 Hz, not 20000.
    EXPECT_NEAR(response.XToFrequency(1025.0), 19992.0, 1e-6);
    EXPECT_EQ(response.FrequencyToX(19992.0), 1025);
    EXPECT_EQ(response.FrequencyToX(19991.0), 1024);
    EXPECT_EQ(response.XToBandValue(g.mLeft - 20, 0), 0.0f);
    EXPECT_EQ(response.XToBandValue(g.mWidth, 0), 1.0f);
}

TEST(EqResponseTest, LevelsMapOntoThePlotAndClampAtItsEdges)
{
    const EqResponse response = MakeResponse(FlatBands());
    // Plot from y 5 to 200.
    EXPECT_DOUBLE_EQ(response.LevelToY(40.0), 5.0);
    // The plot's 195 pixels span 80 dB, so y = 200 - (level + 40) * 195 / 80; 0 dB gives 102.5.
    EXPECT_DOUBLE_EQ(response.LevelToY(-40.0), 200.0);
    EXPECT_DOUBLE_EQ(response.LevelToY(0.0), 102.5);
    EXPECT_DOUBLE_EQ(response.LevelToY(120.0), 5.0);
    // Minus infinity is the level of a response of 0, and it lands on the bottom edge. NaN goes to
    // the 0 dB line instead.
    EXPECT_DOUBLE_EQ(response.LevelToY(-std::numeric_limits<double>::infinity()), 200.0);
    EXPECT_DOUBLE_EQ(response.LevelToY(std::nan("")), 102.5);
}

// A range whose integer quotient is 1 would divide by ln 1.
TEST(EqResponseTest, ARangeUnderOneOctaveStillMapsOntoThePlot)
{
    const EqResponse response = MakeResponse(FlatBands(), 12000, 20000);
    EXPECT_EQ(response.FrequencyToX(12000.0), 35);
    EXPECT_EQ(response.FrequencyToX(20000.0), 1025);
    // The right end reads 20000 Hz, the true maximum; the integer quotient 1 would have put 12000
    // Hz there.
    EXPECT_NEAR(response.XToFrequency(1025.0), 20000.0, 1e-6);
}

TEST(EqResponseTest, TheFlatRuleLooksAtBandOneAndTheEnabledOthers)
{
    struct Case
    {
        const char* mName;
        std::array<float, 4> mGains;
        std::array<int, 4> mEnabled;
        bool mFlat;
    };
    // Band 1 counts even when it is off, the others when they are on. Drawing differs from this:
    // with band 1 off at 0.7 the curve is straight, yet IsFlat is false.
    const Case cases[] = {
        {"all at 0.5", {0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}, true},
        {"disabled bands off 0.5", {0.5f, 0.9f, 0.1f, 0.3f}, {0, 0, 0, 0}, true},
        {"an enabled band off 0.5", {0.5f, 0.5f, 0.6f, 0.5f}, {0, 0, 1, 0}, false},
        {"band 1 off 0.5 while disabled", {0.7f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EqResponse::Bands bands = FlatBands();
        bands.mGain = test.mGains;
        bands.mEnabled = test.mEnabled;
        EXPECT_EQ(MakeResponse(bands).IsFlat(), test.mFlat);
    }
}

TEST(EqResponseTest, TheCurveIsTheCentredMovingAverageOfTheLevels)
{
    EqResponse::Bands bands = FlatBands();
    // Gain and Q at their upper ends make a narrow peak, where neighbouring levels differ enough
    // for a missing average to show.
    bands.mGain[1] = 1.0f;
    bands.mQ[1] = 1.0f;
    bands.mEnabled[1] = 1;
    EqResponse response = MakeResponse(bands);
    juce::Path curve;
    juce::Path area;
    response.BuildCurve(curve, area);

    std::vector<double> raw;
    for (int x = 36; x < 35 + 1025 - 35 - 0.5; ++x)
        raw.push_back(response.LevelToY(response.DisplayedLevel(response.XToFrequency(x))));
    const std::vector<PathPoint> points = PointsOf(curve);
    ASSERT_EQ(points.size(), raw.size() + 1);
    const int n = static_cast<int>(raw.size());
    for (int i = 0; i < n; ++i)
    {
        // The radius shrinks near both ends so that the window stays centred: the first value is
        // kept as it is, the second averages three, and from the third on five are averaged.
        const int r = std::min({i, n - 1 - i, 2});
        double sum = 0.0;
        for (int k = i - r; k <= i + r; ++k)
            sum += raw[static_cast<std::size_t>(k)];
        ASSERT_NEAR(points[static_cast<std::size_t>(i + 1)].mY, sum / (2 * r + 1), 1e-3) << "point " << i;
    }
    // The area follows the same points between its edges at half the plot height.
    const std::vector<PathPoint> edge = PointsOf(area);
    ASSERT_EQ(edge.size(), points.size() + 4);
    EXPECT_EQ(edge.front().mX, 0.0f);
    // Half the plot height is 195 / 2 = 97.5, without the top margin of 5, so the area's ends lie
    // above the 0 dB line at 102.5.
    EXPECT_FLOAT_EQ(edge.front().mY, 97.5f);
    EXPECT_FLOAT_EQ(edge[1].mY, points[1].mY);
    EXPECT_EQ(edge[edge.size() - 2].mX, 1035.0f);
    EXPECT_FLOAT_EQ(edge[edge.size() - 2].mY, 97.5f);
    EXPECT_TRUE(std::isnan(edge.back().mX));
}

TEST(EqResponseTest, AViewNarrowerThanItsMarginsGivesTheTwoPointArea)
{
    EqResponse response = MakeResponse(FlatBands());
    // The left and right margins take 45 pixels and the view has 30, so no column is left for the
    // curve beyond its starting point. The plot height is 100 - 14 - 5 = 81, which puts the area's
    // two points at y 40.5.
    response.SetGeometry(GridGeometry(30, 100));
    juce::Path curve;
    juce::Path area;
    response.BuildCurve(curve, area);
    const std::vector<PathPoint> points = PointsOf(area);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[0].mStart);
    EXPECT_EQ(points[0].mX, 0.0f);
    EXPECT_FLOAT_EQ(points[0].mY, 40.5f);
    EXPECT_EQ(points[1].mX, 30.0f);
    EXPECT_FLOAT_EQ(points[1].mY, 40.5f);
    EXPECT_TRUE(std::isnan(points[2].mX));
    EXPECT_EQ(PointsOf(curve).size(), 1u);
}
} // namespace Quindel::JuceQuindelLib
