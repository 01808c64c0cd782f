#pragma once

#include <cstdint>
#include <vector>

#include "engine/CorrinVKernel.h"
#include "engine/program/CorrinKernelProgram.h"

namespace corrinv::test
{

// Line-effect numbers of a part's slot, in the order the slot offers them.
enum LineEffect
{
    kLineNone,
    kLineChorus,
    kLineDistortion,
    kLineEqualiser,
    kLinePhaser,
    kLineRingModulator
};
constexpr int kLineEffectCount = 6;

// Master-slot effect codes of the program model.
enum MasterEffect
{
    kMasterNone,
    kMasterChorus,
    kMasterDelay,
    kMasterReverb,
    kMasterPhaser
};

struct LineChoice
{
    int instance; // -1: the slot's source straight to its destination
    int input;
    int output;
};

inline LineChoice LineEffectChoice(int slot, int effect)
{
    switch (effect)
    {
    case kLineChorus: return {12 + slot, 0, 0};
    case kLineDistortion: return {14 + slot, 0, 0};
    case kLineEqualiser: return {16 + slot, 0, 0};
    case kLinePhaser: return {18 + slot, 0, 0};
    case kLineRingModulator: return {10 + slot, 1, 0};
    default: return {-1, -1, -1};
    }
}

// Slot 1 sits between the oscillator mixer and the high-pass filter, slot 2 between the
// low-pass filter and the amplifier.
struct LineSlotEnds
{
    int source, sourceOutput, destination, destinationInput;
};
inline LineSlotEnds LineSlot(int slot)
{
    return slot == 0 ? LineSlotEnds{9, 0, 4, 0} : LineSlotEnds{5, 0, 8, 0};
}

inline bool IsLineEffectActive(const CorrinKernelProgram& model, int prog, int slot, int effect)
{
    const LineSlotEnds ends = LineSlot(slot);
    const LineChoice c = LineEffectChoice(slot, effect);
    if (c.instance < 0)
        return model.FindConnection(prog, ends.source, ends.sourceOutput, 0, ends.destination, ends.destinationInput) >=
               0;
    return model.FindConnection(prog, ends.source, ends.sourceOutput, 0, c.instance, c.input) >= 0 &&
           model.FindConnection(prog, c.instance, c.output, 0, ends.destination, ends.destinationInput) >= 0;
}

// Puts one line effect into a part's slot the way the slot's selector does: every active
// choice is taken out, then the new one is wired in; the ring modulator also hears the
// voice trigger while it is selected.
inline void SelectLineEffect(CorrinKernelProgram& model, int prog, int slot, int effect)
{
    if (IsLineEffectActive(model, prog, slot, effect))
        return;
    const LineSlotEnds ends = LineSlot(slot);
    const int ringModulator = LineEffectChoice(slot, kLineRingModulator).instance;
    for (int e = 0; e < kLineEffectCount; ++e)
    {
        if (!IsLineEffectActive(model, prog, slot, e))
            continue;
        const LineChoice c = LineEffectChoice(slot, e);
        if (c.instance < 0)
        {
            model.RemoveConnection(prog, ends.source, ends.sourceOutput, 0, ends.destination, ends.destinationInput);
            continue;
        }
        if (e == kLineRingModulator)
            model.RemoveConnection(prog, 0, 0, 0, ringModulator, 0);
        model.RemoveConnection(prog, ends.source, ends.sourceOutput, 0, c.instance, c.input);
        model.RemoveConnection(prog, c.instance, c.output, 0, ends.destination, ends.destinationInput);
    }
    const LineChoice c = LineEffectChoice(slot, effect);
    if (c.instance < 0)
    {
        model.AddConnection(prog, ends.source, ends.sourceOutput, 0, ends.destination, ends.destinationInput, 16384, 0,
                            0);
        return;
    }
    model.AddConnection(prog, c.instance, c.output, 0, ends.destination, ends.destinationInput, 16384, 0, 0);
    model.AddConnection(prog, ends.source, ends.sourceOutput, 0, c.instance, c.input, 16384, 0, 0);
    if (effect == kLineRingModulator)
        model.AddConnection(prog, 0, 0, 0, ringModulator, 0, 16384, 0, 0);
}

// Hosted parameter p of master slot `slot` (0 or 1), stored inside the slot's block.
inline void SetHostedParameter(CorrinKernelProgram& model, int slot, int p, int16_t value)
{
    model.SetModuleParameter(0, CorrinVKernel::kFirstSlotInstance + slot, p, value, p + 10, -1);
}

// The kernel whose oscillators are seeded from its own block time, so that two kernels fed
// the same events render the same samples.
inline const ModuleContext*& SeedContext()
{
    static const ModuleContext* context = nullptr;
    return context;
}
inline int64_t BlockStartCounter()
{
    return SeedContext() != nullptr ? SeedContext()->performanceCounter : 0;
}

struct StereoBlocks
{
    std::vector<float> left, right;
};

// The kernel started by the instrument's program model, rendered block by block.
class EffectSlotKernel
{
public:
    EffectSlotKernel()
    {
        kernel.MutableContext().readPerformanceCounter = BlockStartCounter;
        Claim();
        kernel.Initialize();
        model.Initialize();
        Render(1);
    }
    ~EffectSlotKernel() { kernel.Terminate(); }
    EffectSlotKernel(const EffectSlotKernel&) = delete;
    EffectSlotKernel& operator=(const EffectSlotKernel&) = delete;

    void Note(int key, int velocity)
    {
        Claim();
        kernel.HandleNote(velocity > 0 ? 0x90 : 0x80, key, velocity);
    }

    // One block into left and right.
    void RenderBlock(float* left, float* right)
    {
        Claim();
        float* outputs[2] = {left, right};
        kernel.Process(nullptr, 0, 2, outputs, 32);
    }

    StereoBlocks Render(int blocks)
    {
        StereoBlocks result;
        result.left.reserve(static_cast<size_t>(blocks) * 32);
        result.right.reserve(static_cast<size_t>(blocks) * 32);
        for (int b = 0; b < blocks; ++b)
        {
            float left[32] = {}, right[32] = {};
            RenderBlock(left, right);
            result.left.insert(result.left.end(), left, left + 32);
            result.right.insert(result.right.end(), right, right + 32);
        }
        return result;
    }

    CorrinVKernel kernel;
    CorrinKernelProgram model{&kernel};

private:
    void Claim() { SeedContext() = &kernel.Context(); }
};

} // namespace corrinv::test
