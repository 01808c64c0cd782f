#pragma once

#include <array>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// What one frame of the 3-D wave display draws: the camera, the loaded
// slices of the selected partial and the cursor. The render thread works on
// a copy of it.
struct ThreeDWaveState
{
    static constexpr int kSlices = 51;
    static constexpr int kHarmonics = 24;

    // Eye x, y, z, then the look-at centre x, y, z, each -1 ... 1.
    std::array<float, 6> mViewPoints{};
    std::array<std::array<float, kHarmonics>, kSlices> mSlices{};
    // The last loaded slice; -1 when none.
    int mLastSliceIndex = -1;
    int mCursorSlice = 0;
    float mCursorLevel = 0.0f;
};

struct WaveVertex
{
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;
};

// One quad strip between slices i and i + 1: for every harmonic the vertex
// on the farther slice, then the one on the nearer, and its green.
struct WaveStrip
{
    float mGreen = 1.0f;
    std::array<WaveVertex, 2 * ThreeDWaveState::kHarmonics> mVertices{};
};

// The strips of the surface; none under two slices.
std::vector<WaveStrip> BuildWaveStrips(const ThreeDWaveState& state);
// The x of harmonic j along the axis: j / 23.
float HarmonicX(int harmonic);
// The look-at transform, column-major as OpenGL loads it; the identity
// when the eye is the centre or looks along the up vector.
std::array<float, 16> LookAtMatrix(const std::array<float, 3>& eye, const std::array<float, 3>& centre,
                                   const std::array<float, 3>& up);
} // namespace Quindel::JuceQuindelLib
