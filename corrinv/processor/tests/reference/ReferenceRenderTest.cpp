// The instrument's output for a fixed pattern stays what it was when the reference was
// stored: speed work must not change the sound.
#include "ReferenceRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace Quindel::Processor::Test
{
namespace
{
std::vector<float> StoredReference()
{
    std::ifstream in(REFERENCE_RENDER_FILE, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(samples.size() * sizeof(float)),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

TEST(ReferenceRender, TheBusiestPatternSoundsAsStoredWithinOneHundredThousandth)
{
    const std::vector<float> stored = StoredReference();
    ASSERT_EQ(stored.size(), static_cast<size_t>(2 * kReferenceFrames)) << REFERENCE_RENDER_FILE;
    const std::vector<float> rendered = RenderReferencePattern();
    ASSERT_EQ(rendered.size(), stored.size());
    double energy = 0.0;
    for (size_t i = 0; i < stored.size(); ++i)
    {
        ASSERT_NEAR(rendered[i], stored[i], 1e-5f) << "frame " << i / 2 << (i % 2 == 0 ? " left" : " right");
        energy += static_cast<double>(stored[i]) * stored[i];
    }
    // The reference itself is a sound, not silence.
    EXPECT_GT(energy / static_cast<double>(stored.size()), 1e-4);
}
} // namespace
} // namespace Quindel::Processor::Test
