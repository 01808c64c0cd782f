#pragma once

#include <cmath>
#include <vector>

namespace corrinv::test
{

// Positions where the signal crosses zero going up (interpolated).
inline std::vector<double> RisingZeroCrossings(const std::vector<float>& x)
{
    std::vector<double> crossings;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            crossings.push_back(static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]));
    return crossings;
}

inline double MeanPeriod(const std::vector<double>& marks)
{
    if (marks.size() < 2)
        return 0.0;
    return (marks.back() - marks.front()) / static_cast<double>(marks.size() - 1);
}

// Fundamental by autocorrelation: the lag of the highest correlation peak in minLag..maxLag.
inline double AutocorrelationPeriod(const std::vector<float>& x, int minLag, int maxLag)
{
    int best = minLag;
    double bestValue = -1e300;
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        double sum = 0.0;
        for (size_t i = 0; i + static_cast<size_t>(lag) < x.size(); ++i)
            sum += static_cast<double>(x[i]) * x[i + static_cast<size_t>(lag)];
        if (sum > bestValue)
        {
            bestValue = sum;
            best = lag;
        }
    }
    return best;
}

// Energy of the Hann-windowed spectrum in bins above Nyquist/2 that lie away from every
// harmonic of f0, as a fraction of the whole spectrum's energy.
inline double InharmonicUpperEnergy(const std::vector<float>& x, double sampleRate, double f0)
{
    const size_t n = x.size();
    const double pi = 3.14159265358979323846;
    double total = 0.0, inharmonic = 0.0;
    for (size_t k = 1; k < n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i)
        {
            const double w = 0.5 - 0.5 * std::cos(2.0 * pi * i / (n - 1));
            re += w * x[i] * std::cos(2.0 * pi * k * i / n);
            im -= w * x[i] * std::sin(2.0 * pi * k * i / n);
        }
        const double energy = re * re + im * im;
        total += energy;
        const double frequency = k * sampleRate / n;
        const double harmonic = std::round(frequency / f0) * f0;
        if (k > n / 4 && std::fabs(frequency - harmonic) > 4.0 * sampleRate / n)
            inharmonic += energy;
    }
    return inharmonic / total;
}

// The largest magnitude of a rendered signal.
inline double Peak(const std::vector<float>& x)
{
    double peak = 0.0;
    for (float v : x)
        peak = std::fmax(peak, std::fabs(v));
    return peak;
}

// Energy of the Hann-windowed spectrum in the bins from lowHz to highHz.
inline double BandEnergy(const std::vector<float>& x, double sampleRate, double lowHz, double highHz)
{
    const size_t n = x.size();
    const double pi = 3.14159265358979323846;
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i)
        windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(n - 1)));
    // Goertzel, bin by bin: the squared magnitude of each bin in the band.
    double energy = 0.0;
    const size_t first = static_cast<size_t>(std::ceil(lowHz * n / sampleRate));
    const size_t last = static_cast<size_t>(std::floor(highHz * n / sampleRate));
    for (size_t k = first; k <= last && k < n / 2; ++k)
    {
        const double coefficient = 2.0 * std::cos(2.0 * pi * static_cast<double>(k) / static_cast<double>(n));
        double s1 = 0.0, s2 = 0.0;
        for (const double v : windowed)
        {
            const double s = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        energy += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return energy;
}

} // namespace corrinv::test
