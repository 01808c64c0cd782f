/*
 * Turns equaliser knob values into filter sections and those into a curve and a filled area for
 * drawing. SetBands maps the knobs to frequency, gain and Q, and stores the resulting
 * coefficients; BuildCurve then goes from pixel to frequency to level to y. The stored sections
 * hold the inverse of the wanted response, and DisplayedLevel flips the sign back. Coefficients
 * depend on the range and the overrides too, but only SetBands recomputes them, so it has to come
 * after SetRange and SetOverride.
 */
#include "widgets/screens/EqResponse.h"

#include "widgets/screens/TableLookUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib
{
namespace
{
const std::array<float, 11> kFrequencies = {20.0f,      130.105f,  319.81f,    661.677f,    1204.197f, 2018.0f,
                                            3242.0581f, 5129.896f, 8095.8008f, 12761.0264f, 20000.0f};
// Amplitude factors, not decibels. The middle one of the nineteen entries is 1.0, or 0 dB, and
// IsFlat compares the knobs with the middle value 0.5.
const std::array<float, 19> kGains = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                      2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
const std::array<float, 6> kQs = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 20.0f};
constexpr int kLastFrequencyIndex = 10;
constexpr float kTableLow = 20.0f;
constexpr float kTableHigh = 20000.0f;
// The three decades of 20 .. 20000 Hz, as the integer quotient 20000 ÷ 20.
constexpr int kTableRatio = 1000;
constexpr int kSmoothingRadius = 2;
const double kSqrt2 = std::sqrt(2.0);

// A NaN would pass every range comparison as false and then reach a cast to int, so it is replaced
// by 0 first.
float Clean(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

// The clamp lets callers ask for one entry past the last, as the interpolation does at its upper
// end.
float FrequencyAt(int index)
{
    return kFrequencies[static_cast<std::size_t>(std::clamp(index, 0, kLastFrequencyIndex))];
}

// floor, with what no int holds (infinite or NaN pixel positions of a
// degenerate geometry) pinned to the int range or 0.
int FloorToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits are compared as doubles before the cast, because converting a double that does
    // not fit an int is undefined.
    const double floored = std::floor(value);
    if (floored <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

// Size of b0 z² + b1 z + b2 at z = c + i s on the unit circle. Using z² in place of negative
// powers of z turns the phase but leaves the size unchanged.
double Magnitude(double c, double s, double b0, double b1, double b2)
{
    const double imaginary = (2.0 * b0 * c + b1) * s;
    const double real = b0 * (c * c - s * s) + b1 * c + b2;
    return std::sqrt(imaginary * imaginary + real * real);
}
} // namespace

const std::array<float, 11>& EqResponse::FrequencyTable()
{
    return kFrequencies;
}

void EqResponse::SetRange(int minFrequency, int maxFrequency)
{
    mMinFrequency = minFrequency;
    mMaxFrequency = maxFrequency;
}

void EqResponse::SetOverride(int band, Override range)
{
    // A band number outside the valid ones is ignored.
    if (band >= 0 && band < kBandCount)
        mOverrides[static_cast<std::size_t>(band)] = range;
}

void EqResponse::SetBands(const Bands& bands)
{
    mBands = bands;
    mSections = ComputeCoefficients();
}

// Finds the last table entry at or below the minimum, or -1 if the minimum is under 20 Hz. The
// search relies on the table being in ascending order. Callers start at the next entry, the first
// one strictly above the minimum.
int EqResponse::LowIndex() const
{
    int index = -1;
    for (int k = 0; k <= kLastFrequencyIndex; ++k)
        if (kFrequencies[static_cast<std::size_t>(k)] <= static_cast<float>(mMinFrequency))
            index = k;
    return index;
}

int EqResponse::HighIndex() const
{
    for (int k = kLastFrequencyIndex; k >= 0; --k)
        if (kFrequencies[static_cast<std::size_t>(k)] <= static_cast<float>(mMaxFrequency))
            return k;
    return -1;
}

// Keeps the whole quotient when it is above 1: 30 to 20000 Hz gives 666. A narrower range such as
// 1000 to 1500 uses the real 1.5, and a minimum of 0 gives 1. FrequencyToX and XToFrequency must
// share this ratio to stay inverse to each other.
double EqResponse::RangeRatio() const
{
    const int quotient = mMinFrequency > 0 ? mMaxFrequency / mMinFrequency : 0;
    if (quotient > 1)
        return quotient;
    return mMinFrequency > 0 ? static_cast<double>(mMaxFrequency) / mMinFrequency : 1.0;
}

// Interpolates between the table entries inside the range. With 10 to 20000 Hz, low is -1 and high
// is 10, so there are 10 segments: value 0.25 scales to 2.5, halfway between 319.81 and 661.677,
// about 490.7 Hz. A value of 1 or more gives the exact maximum, which need not be a table entry.
float EqResponse::TableFrequency(float value) const
{
    value = Clean(value);
    const int low = LowIndex();
    const int high = HighIndex();
    if (value >= 1.0f)
        return static_cast<float>(mMaxFrequency);
    if (value < 0.0f)
        return FrequencyAt(low + 1);
    const float scaled = static_cast<float>(high - low - 1) * value;
    const int segment = static_cast<int>(scaled);
    const float fraction = scaled - static_cast<float>(segment);
    return (1.0f - fraction) * FrequencyAt(low + 1 + segment) + fraction * FrequencyAt(low + 2 + segment);
}

float EqResponse::BandFrequency(float value, int band) const
{
    const float frequency = TableFrequency(value);
    if (band < 0 || band >= kBandCount || !mOverrides[static_cast<std::size_t>(band)].IsValid())
        return frequency;
    const Override& range = mOverrides[static_cast<std::size_t>(band)];
    // An override maps the table's 20 .. 20000 Hz linearly onto its own range. A table frequency
    // of 10010 Hz is a share of 0.5, so an override of 100 to 1000 gives 550 Hz.
    const float share = std::clamp((frequency - kTableLow) / (kTableHigh - kTableLow), 0.0f, 1.0f);
    return (1.0f - share) * static_cast<float>(range.mMin) + share * static_cast<float>(range.mMax);
}

float EqResponse::GainAmplitude(float value)
{
    return LookUpTable(kGains, value);
}

double EqResponse::GainDecibels(float value)
{
    return 20.0 * std::log10(static_cast<double>(GainAmplitude(value)));
}

float EqResponse::QFactor(float value) const
{
    const int quotient = mMinFrequency > 0 ? mMaxFrequency / mMinFrequency : 1;
    // Despite the name this is the range's share of the table's three decades, 1 for a ratio of
    // 1000. The Q then stays as it is; a ratio of 10 gives 1/3 and multiplies Q by about 1.59, and
    // a ratio of 1 doubles it.
    const double decades = std::log10(static_cast<double>(std::max(quotient, 1))) / std::log10(kTableRatio);
    return static_cast<float>(LookUpTable(kQs, value) * std::pow(2.0, 1.0 - decades));
}

EqResponse::Sections EqResponse::ComputeCoefficients() const
{
    // The tangent's factor is the single-precision 1/44100.
    const double step = static_cast<double>(1.0f / static_cast<float>(kSampleRate));
    Sections sections;
    for (int band = 0; band < kBandCount; ++band)
    {
        const std::size_t b = static_cast<std::size_t>(band);
        const double f = BandFrequency(mBands.mFrequency[b], band);
        const double gain = GainDecibels(mBands.mGain[b]);
        // The tangent makes up for the frequency warping of the bilinear transform, so the
        // filter's corner falls on f itself.
        const double K = std::tan(juce::MathConstants<double>::pi * f * step);
        const double K2 = K * K;
        // V is at least 1 whichever way the gain goes: amplitudes 2 and 0.5 both give V = 2. The
        // sign of the gain picks the branch below.
        const double V = std::pow(10.0, std::abs(gain) / 20.0);
        const double rootV = std::sqrt(2.0 * V);
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        // The first band is a low shelf, band 3 a high shelf and the others are peaks. A positive
        // gain here puts V in the denominator, so the section's level at 0 Hz is 1/V, the inverse
        // of the boost.
        if (band == 0)
        {
            if (gain > 0.0)
            {
                const double d = 1.0 + rootV * K + V * K2;
                b0 = (1.0 + kSqrt2 * K + K2) / d;
                b1 = 2.0 * (K2 - 1.0) / d;
                b2 = (1.0 - kSqrt2 * K + K2) / d;
                a1 = 2.0 * (V * K2 - 1.0) / d;
                a2 = (1.0 - rootV * K + V * K2) / d;
            }
            else
            {
                const double d = 1.0 + kSqrt2 * K + K2;
                b0 = (1.0 + rootV * K + V * K2) / d;
                b1 = 2.0 * (V * K2 - 1.0) / d;
                b2 = (1.0 - rootV * K + V * K2) / d;
                a1 = 2.0 * (K2 - 1.0) / d;
                a2 = (1.0 - kSqrt2 * K + K2) / d;
            }
        }
        else if (band == 3)
        {
            if (gain >= 0.0)
            {
                const double d = V + rootV * K + K2;
                b0 = (1.0 + kSqrt2 * K + K2) / d;
                b1 = 2.0 * (K2 - 1.0) / d;
                b2 = (1.0 - kSqrt2 * K + K2) / d;
                // The denominator is divided by V so that its leading coefficient is 1, as
                // GetResponse assumes. Since d equals V times dPrime, the section has gain 1 at 0
                // Hz and 1/V at the top.
                const double rootInverse = std::sqrt(2.0 / V);
                const double dPrime = 1.0 + rootInverse * K + K2 / V;
                a1 = 2.0 * (K2 / V - 1.0) / dPrime;
                a2 = (1.0 - rootInverse * K + K2 / V) / dPrime;
            }
            else
            {
                const double d = 1.0 + kSqrt2 * K + K2;
                b0 = (V + rootV * K + K2) / d;
                b1 = 2.0 * (K2 - V) / d;
                b2 = (V - rootV * K + K2) / d;
                a1 = 2.0 * (K2 - 1.0) / d;
                a2 = (1.0 - kSqrt2 * K + K2) / d;
            }
        }
        else
        {
            const double Q = QFactor(mBands.mQ[b]);
            // A boost is stored as a cut: V goes to the poles, a cut's to the zeros.
            const double poleScale = gain > 0.0 ? V : 1.0;
            const double zeroScale = gain > 0.0 ? 1.0 : V;
            const double d = 1.0 + poleScale * K / Q + K2;
            b0 = (1.0 + zeroScale * K / Q + K2) / d;
            b1 = 2.0 * (K2 - 1.0) / d;
            a1 = b1;
            b2 = (1.0 - zeroScale * K / Q + K2) / d;
            a2 = (1.0 - poleScale * K / Q + K2) / d;
        }
        sections.mB0[b] = b0;
        sections.mB1[b] = b1;
        sections.mB2[b] = b2;
        sections.mA1[b] = a1;
        sections.mA2[b] = a2;
    }
    return sections;
}

// The sections are in series, so their magnitudes multiply. Disabled bands are skipped, and with
// none enabled the response is 1.
double EqResponse::GetResponse(double frequency) const
{
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / kSampleRate;
    const double c = std::cos(w);
    const double s = std::sin(w);
    double response = 1.0;
    for (std::size_t b = 0; b < static_cast<std::size_t>(kBandCount); ++b)
        if (mBands.mEnabled[b] != 0)
            response *= Magnitude(c, s, mSections.mB0[b], mSections.mB1[b], mSections.mB2[b]) /
                        Magnitude(c, s, 1.0, mSections.mA1[b], mSections.mA2[b]);
    return response;
}

double EqResponse::DisplayedLevel(double frequency) const
{
    // The minus sign undoes the inverted sections: a peak boosted to V = 2 has a stored response
    // of 1/2 at its centre and is shown at about +6 dB.
    return -20.0 * std::log10(GetResponse(frequency));
}

// Logarithmic axis: the minimum frequency falls on the left margin. A ratio of 1 makes the divisor
// zero, and FloorToInt absorbs the infinity or NaN.
int EqResponse::FrequencyToX(double frequency) const
{
    const Geometry& g = mGeometry;
    return FloorToInt(g.mLeft +
                      (g.mWidth - g.mLeft - g.mRight) * std::log(frequency / mMinFrequency) / std::log(RangeRatio()));
}

double EqResponse::XToFrequency(double x) const
{
    const Geometry& g = mGeometry;
    const int span = g.mWidth - g.mRight - g.mLeft;
    if (span <= 0)
        return mMinFrequency;
    // Halfway across the plot, a range of 20 to 20000 Hz gives 20 x 10^1.5, about 632 Hz.
    return mMinFrequency * std::pow(10.0, (x - g.mLeft) * std::log10(RangeRatio()) / span);
}

// 0 dB lies midway between top and bottom, and plus or minus kLevelHalfRange reaches the edges.
// Levels beyond that, infinite ones included, stay on the edge.
double EqResponse::LevelToY(double decibels) const
{
    const Geometry& g = mGeometry;
    if (std::isnan(decibels))
        decibels = 0.0;
    const double bottom = g.mHeight - g.mBottom;
    const double y = bottom - (kLevelHalfRange + decibels) * (bottom - g.mTop) / (2.0 * kLevelHalfRange);
    return std::max(static_cast<double>(g.mTop), std::min(bottom, y));
}

int EqResponse::BandToX(float value, int band) const
{
    return FrequencyToX(BandFrequency(value, band));
}

// Undoes BandToX in reverse order: pixel to frequency, the override's range back to the table's,
// then the table segment to a knob value. With 10 to 20000 Hz, about 490.7 Hz lies halfway between
// entries 2 and 3, so (0.5 + 2) / 10 gives 0.25 again.
float EqResponse::XToBandValue(double x, int band) const
{
    double frequency = XToFrequency(std::trunc(x));
    if (band >= 0 && band < kBandCount && mOverrides[static_cast<std::size_t>(band)].IsValid())
    {
        const Override& range = mOverrides[static_cast<std::size_t>(band)];
        const double share = std::clamp((frequency - range.mMin) / (range.mMax - range.mMin), 0.0, 1.0);
        frequency = (1.0 - share) * kTableLow + share * kTableHigh;
    }
    const int low = LowIndex();
    const int high = HighIndex();
    int found = -1;
    for (int c = std::max(low + 1, 0); c <= high; ++c)
        if (static_cast<double>(FrequencyAt(c)) <= frequency)
            found = c;
    if (found == -1)
        return 0.0f;
    // Returning here also protects the division below: if just one entry lies in the range, it is
    // the high one, and high - low - 1 would be 0.
    if (found == high)
        return 1.0f;
    const double below = FrequencyAt(found);
    const double above = FrequencyAt(found + 1);
    return static_cast<float>(((frequency - below) / (above - below) + (found - low - 1)) / (high - low - 1));
}

// The first band's gain counts even when that band is disabled; the other bands count only when
// enabled.
bool EqResponse::IsFlat() const
{
    const float first = mBands.mGain[0];
    if (first != 0.5f)
        return false;
    for (std::size_t b = 1; b < static_cast<std::size_t>(kBandCount); ++b)
        if (mBands.mEnabled[b] != 0 && mBands.mGain[b] != first)
            return false;
    return true;
}

void EqResponse::BuildCurve(juce::Path& curve, juce::Path& area)
{
    const Geometry& g = mGeometry;
    // The half pixel makes the loop stop one column short of the maximum. With a left margin of 10
    // and the maximum at 210, x runs from 11 to 209.
    const double plotWidth = FrequencyToX(mMaxFrequency) - g.mLeft - 0.5;
    const float halfHeight = static_cast<float>(g.mHeight - g.mBottom - g.mTop) / 2.0f;
    curve.clear();
    area.clear();
    curve.startNewSubPath(static_cast<float>(g.mLeft), static_cast<float>(LevelToY(DisplayedLevel(mMinFrequency))));
    area.startNewSubPath(0.0f, halfHeight);

    const bool flat = IsFlat();
    const double flatY = LevelToY(DisplayedLevel(XToFrequency(g.mLeft + 1)));
    // The point lists are members that get refilled, so repeated drawing can reuse their storage.
    mPoints.clear();
    for (int x = g.mLeft + 1; x < g.mLeft + plotWidth; ++x)
        mPoints.emplace_back(static_cast<float>(x),
                             static_cast<float>(flat ? flatY : LevelToY(DisplayedLevel(XToFrequency(x)))));

    const int count = static_cast<int>(mPoints.size());
    mSmoothed.resize(mPoints.size());
    for (int i = 0; i < count; ++i)
    {
        // The averaging window shrinks towards the ends to stay inside the list: the first and
        // last points keep their height, their neighbours average 3 points and the rest 5. A flat
        // curve needs no smoothing.
        const int radius = flat ? 0 : std::min({i, count - 1 - i, kSmoothingRadius});
        float sum = 0.0f;
        for (int k = i - radius; k <= i + radius; ++k)
            sum += mPoints[static_cast<std::size_t>(k)].y;
        // The averages go to a second list because the following points still need the unsmoothed
        // heights.
        mSmoothed[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * radius + 1);
    }

    const float width = static_cast<float>(g.mWidth);
    // A plot too narrow for any column has no first or last height to read. The area then closes
    // as a bare horizontal line.
    if (count > 0)
    {
        area.lineTo(0.0f, mSmoothed.front());
        for (int i = 0; i < count; ++i)
        {
            const juce::Point<float> point(mPoints[static_cast<std::size_t>(i)].x,
                                           mSmoothed[static_cast<std::size_t>(i)]);
            curve.lineTo(point);
            area.lineTo(point);
        }
        // The area extends the last height to the full component width, as it did the first height
        // to x = 0, while the curve itself stays within the plot.
        area.lineTo(width, mSmoothed.back());
    }
    area.lineTo(width, halfHeight);
    area.closeSubPath();
}
} // namespace Quindel::JuceQuindelLib
