#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The arithmetic of the four-band equaliser view: normalised band values to
// frequencies, gains and Q factors, each band as a second-order section
// stored as the inverse of its boost or cut, the combined response, the
// mappings between frequency, level and pixels, and the curve and area
// paths. Band indices are 0..3 (band 1 is a low shelf, 2 and 3 peak, 4 is a
// high shelf); only bands 2 and 3 have a Q. Values that are NaN read as 0.
class EqResponse
{
public:
    static constexpr int kBandCount = 4;
    static constexpr int kDefaultMinFrequency = 12;
    static constexpr int kDefaultMaxFrequency = 20000;
    // The level axis spans -40 dB .. +40 dB.
    static constexpr int kLevelHalfRange = 40;
    static constexpr double kSampleRate = 44100.0;

    // A band's own frequency range (Hz); -1 is none.
    struct Override
    {
        int mMin = -1;
        int mMax = -1;
        bool IsValid() const { return mMin >= 0 && mMax > mMin; }
    };

    // The view's size and plot margins, pixels.
    struct Geometry
    {
        int mWidth = 0;
        int mHeight = 0;
        int mLeft = 0;
        int mBottom = 0;
        int mRight = 1;
        int mTop = 1;
    };

    // Normalised band values as last read from the parameters.
    struct Bands
    {
        std::array<float, kBandCount> mFrequency{};
        std::array<float, kBandCount> mGain{};
        // Used for bands 2 and 3 (indices 1 and 2).
        std::array<float, kBandCount> mQ{};
        // 0 = off.
        std::array<int, kBandCount> mEnabled{};
    };

    // One section per band; the leading denominator coefficient is 1.
    struct Sections
    {
        std::array<double, kBandCount> mB0{};
        std::array<double, kBandCount> mB1{};
        std::array<double, kBandCount> mB2{};
        std::array<double, kBandCount> mA1{};
        std::array<double, kBandCount> mA2{};
    };

    // Display range (Hz): min above 0 and below max, which the view checks.
    void SetRange(int minFrequency, int maxFrequency);
    void SetOverride(int band, Override range);
    void SetGeometry(const Geometry& geometry) { mGeometry = geometry; }
    // Stores the values and recomputes every section.
    void SetBands(const Bands& bands);

    int GetMinFrequency() const { return mMinFrequency; }
    int GetMaxFrequency() const { return mMaxFrequency; }
    const Geometry& GetGeometry() const { return mGeometry; }
    const Bands& GetBands() const { return mBands; }
    const Sections& GetSections() const { return mSections; }

    // The tables the values walk, exposed for the view's grid and for checks.
    static const std::array<float, 11>& FrequencyTable();

    float TableFrequency(float value) const;
    // TableFrequency, or with a valid override of the band its share of the
    // table's 20 .. 20000 Hz mapped onto the override.
    float BandFrequency(float value, int band) const;
    // The gain table's linear amplitude, and it in dB (-20 .. +20).
    static float GainAmplitude(float value);
    static double GainDecibels(float value);
    // The Q table's factor scaled by 2^(1 - R), R the decades of the display
    // range over the three of 20 .. 20000 Hz (both integer quotients).
    float QFactor(float value) const;
    // The sections of the stored bands.
    Sections ComputeCoefficients() const;

    // The product of the enabled bands' magnitudes at the frequency.
    double GetResponse(double frequency) const;
    // The displayed level, dB, positive for a boost.
    double DisplayedLevel(double frequency) const;

    int FrequencyToX(double frequency) const;
    double XToFrequency(double x) const;
    // Clamped to the plot's top .. bottom.
    double LevelToY(double decibels) const;
    int BandToX(float value, int band) const;
    // The inverse of BandToX used by the mouse.
    float XToBandValue(double x, int band) const;

    // The integer quotient max ÷ min, or the real one where the integer one
    // is 1 and would give a zero-width logarithmic axis.
    double RangeRatio() const;

    // True when every band sits at 0 dB: band 1's gain value exactly 0.5 and
    // every enabled band among 2-4 at band 1's value.
    bool IsFlat() const;
    // Rebuilds the response curve (an open line) and the area between it and
    // the plot's half height (closed).
    void BuildCurve(juce::Path& curve, juce::Path& area);

private:
    // The last table indices at or below the display range's ends (-1: none).
    int LowIndex() const;
    int HighIndex() const;

    int mMinFrequency = kDefaultMinFrequency;
    int mMaxFrequency = kDefaultMaxFrequency;
    std::array<Override, kBandCount> mOverrides{};
    Geometry mGeometry;
    Bands mBands;
    Sections mSections;
    std::vector<juce::Point<float>> mPoints;
    std::vector<float> mSmoothed;
};
} // namespace Quindel::JuceQuindelLib
