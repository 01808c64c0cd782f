#pragma once

#include <cstdint>
#include <vector>

namespace Quindel::Processor::Test
{
// What the linker-level probes saw of the engine: every render call of the
// kernel (its frame count and the denormal mode inside it) and every module
// parameter word the kernel applied to a part.
struct KernelRenderCall
{
    int frames;
    bool denormalsFlushed;
};

struct AppliedParameter
{
    int instance;
    int index;
    int16_t value;
};

class KernelProbe
{
public:
    // Starts recording into storage reserved here, so that the probes
    // themselves never allocate while a render is measured.
    static void Start(std::size_t capacity = 1 << 20);
    static void Stop();
    static std::vector<KernelRenderCall> RenderCalls();
    static std::vector<AppliedParameter> AppliedParameters();
};
} // namespace Quindel::Processor::Test
