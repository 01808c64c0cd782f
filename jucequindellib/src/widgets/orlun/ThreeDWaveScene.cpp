/*
 * Turns the loaded slices of a ThreeDWaveState into quad strips and the camera points into a view
 * matrix, by plain arithmetic without an OpenGL call. Each neighbouring pair of slices gives one
 * strip: x comes from the harmonic, y from the slice's value and z from the slice's place in the
 * loaded run. The functions keep no state of their own and work only on what they are given.
 */
#include "widgets/orlun/ThreeDWaveScene.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Vector = std::array<float, 3>;

constexpr float kGreen = 1.0f;

Vector Minus(const Vector& a, const Vector& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// False for a null vector, which then stays as it was.
bool Normalise(Vector& v)
{
    const float length = std::sqrt(Dot(v, v));
    // The negated test also turns away a length that is not a number.
    if (!(length > 0.0f))
        return false;
    for (float& component : v)
        component /= length;
    return true;
}

// A level of -1 ... 1 becomes a green of 0 ... 1: -1 gives 0 and 0.5 gives 0.75.
float CursorGreen(const ThreeDWaveState& state, int strip)
{
    if (strip != state.mCursorSlice)
        return kGreen;
    // Strip 0 with a level of exactly 0 is the cursor's resting place.
    if (strip == 0 && state.mCursorLevel == 0.0f)
        return kGreen;
    return (state.mCursorLevel + 1.0f) * 0.5f;
}
} // namespace

float HarmonicX(int harmonic)
{
    return static_cast<float>(harmonic) * (1.0f / 23.0f);
}

std::vector<WaveStrip> BuildWaveStrips(const ThreeDWaveState& state)
{
    std::vector<WaveStrip> strips;
    // Indices past the array are cut off. A last index of -1 or 0 leaves no pair of slices, and
    // returning then also keeps the division by count from meeting zero.
    const int last = std::min(state.mLastSliceIndex, ThreeDWaveState::kSlices - 1);
    if (last < 1)
        return strips;
    strips.reserve(static_cast<std::size_t>(last));
    const auto count = static_cast<float>(last);
    for (int i = 0; i < last; ++i)
    {
        WaveStrip strip;
        strip.mGreen = CursorGreen(state, i);
        // With five slices last is 4, and strip 1 reaches from depth 0.25 to 0.5; the final strip
        // ends at 1.
        const float nearDepth = static_cast<float>(i) / count;
        const float farDepth = static_cast<float>(i + 1) / count;
        const auto& nearSlice = state.mSlices[static_cast<std::size_t>(i)];
        const auto& farSlice = state.mSlices[static_cast<std::size_t>(i + 1)];
        for (int j = 0; j < ThreeDWaveState::kHarmonics; ++j)
        {
            const float x = HarmonicX(j);
            const auto harmonic = static_cast<std::size_t>(j);
            strip.mVertices[2 * harmonic] = {x, farSlice[harmonic], farDepth};
            strip.mVertices[2 * harmonic + 1] = {x, nearSlice[harmonic], nearDepth};
        }
        strips.push_back(strip);
    }
    return strips;
}

std::array<float, 16> LookAtMatrix(const Vector& eye, const Vector& centre, const Vector& up)
{
    std::array<float, 16> matrix{};
    matrix[0] = matrix[5] = matrix[10] = matrix[15] = 1.0f;
    Vector forward = Minus(centre, eye);
    if (!Normalise(forward))
        return matrix;
    Vector side = Cross(forward, up);
    if (!Normalise(side))
        return matrix;
    // Side and forward are perpendicular unit vectors, so their cross product needs no
    // normalising.
    const Vector upward = Cross(side, forward);
    for (int i = 0; i < 3; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        matrix[4 * index] = side[index];
        matrix[4 * index + 1] = upward[index];
        matrix[4 * index + 2] = -forward[index];
    }
    // Moves the eye to the origin: an eye at (0, 0, 1) facing the origin gets -1 in matrix[14],
    // which puts the centre at z = -1, in front of the camera.
    matrix[12] = -Dot(side, eye);
    matrix[13] = -Dot(upward, eye);
    matrix[14] = Dot(forward, eye);
    return matrix;
}
} // namespace Quindel::JuceQuindelLib
