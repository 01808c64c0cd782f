// The test binary is linked with --wrap for the kernel's render call and the
// part's parameter call, so that every call between the library's objects
// passes through here first.
#include "KernelProbe.h"

#include "engine/CorrinVProgram.h"
#include "engine/SoftwareKernel.h"
#include "platform/FloatingPoint.h"

#include <algorithm>
#include <atomic>

using Quindel::Processor::Test::AppliedParameter;
using Quindel::Processor::Test::KernelRenderCall;

namespace
{
// A fixed-size log that several threads may append to without locks or allocation. Start sizes it,
// Add claims slots, and Taken copies out what was stored.
template <typename T>
struct Recording
{
    std::vector<T> slots;
    std::atomic<std::size_t> used{0};
    std::atomic<bool> on{false};

    // The switch comes last, so an Add that sees it on also sees the new slots and the cleared
    // counter. Start must not overlap a running Add, because assign may move the storage.
    void Start(std::size_t capacity)
    {
        slots.assign(capacity, T{});
        used.store(0);
        on.store(true);
    }
    void Add(const T& entry)
    {
        if (!on.load(std::memory_order_acquire))
            return;
        // Each caller gets a slot of its own. Once the log is full, entries are dropped while the
        // counter goes on: six entries at capacity four leave it at 6, and Taken returns four.
        const std::size_t slot = used.fetch_add(1, std::memory_order_acq_rel);
        if (slot < slots.size())
            slots[slot] = entry;
    }
    std::vector<T> Taken() const
    {
        return std::vector<T>(slots.begin(),
                              slots.begin() + static_cast<std::ptrdiff_t>(std::min(used.load(), slots.size())));
    }
};

Recording<KernelRenderCall> gRenders;
Recording<AppliedParameter> gParameters;
} // namespace

extern "C"
{
    // With --wrap, calls to the mangled name arrive at the __wrap_ function, and __real_ reaches
    // the engine's own. The name encodes the method's parameter types, so a changed signature
    // needs new names here. The object pointer is passed as an explicit first argument.
    void __real__ZN7corrinv14SoftwareKernel7ProcessEPKPKfiiPPfi(corrinv::SoftwareKernel* kernel,
                                                                const float* const* inputs, int inputCount,
                                                                int outputCount, float** outputs, int frames);
    void __wrap__ZN7corrinv14SoftwareKernel7ProcessEPKPKfiiPPfi(corrinv::SoftwareKernel* kernel,
                                                                const float* const* inputs, int inputCount,
                                                                int outputCount, float** outputs, int frames)
    {
        // The mode is read just before the kernel runs, on the same thread, so it is the one the
        // kernel starts with.
        gRenders.Add(KernelRenderCall{frames, Quindel::Platform::AreDenormalsFlushed()});
        __real__ZN7corrinv14SoftwareKernel7ProcessEPKPKfiiPPfi(kernel, inputs, inputCount, outputCount, outputs,
                                                               frames);
    }

    void __real__ZN7corrinv14CorrinVProgram12SetParameterEiisPfPi(corrinv::CorrinVProgram* program, int instance,
                                                                  int paramIndex, int16_t value, float* display,
                                                                  int* unit);
    void __wrap__ZN7corrinv14CorrinVProgram12SetParameterEiisPfPi(corrinv::CorrinVProgram* program, int instance,
                                                                  int paramIndex, int16_t value, float* display,
                                                                  int* unit)
    {
        // Recorded on entry, so the log keeps the order in which the words reach the part.
        gParameters.Add(AppliedParameter{instance, paramIndex, value});
        __real__ZN7corrinv14CorrinVProgram12SetParameterEiisPfPi(program, instance, paramIndex, value, display, unit);
    }
}

namespace Quindel::Processor::Test
{
void KernelProbe::Start(std::size_t capacity)
{
    gRenders.Start(capacity);
    gParameters.Start(capacity);
}

void KernelProbe::Stop()
{
    // Stopping leaves the entries in place; they can be read until the next Start.
    gRenders.on.store(false);
    gParameters.on.store(false);
}

std::vector<KernelRenderCall> KernelProbe::RenderCalls()
{
    return gRenders.Taken();
}

std::vector<AppliedParameter> KernelProbe::AppliedParameters()
{
    return gParameters.Taken();
}
} // namespace Quindel::Processor::Test
