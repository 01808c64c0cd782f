/*
 * Mixes four stereo parts into three stereo buses, runs the three slots in order and sums their
 * returns into the master pair. Outputs 0 to 5 are the buses, left before right, and 6 and 7 the
 * master. The first slot's return is also added to the second bus and the second slot's to the
 * third, each before the next slot runs, so the order of steps in ProcessFXMx matters. Levels come
 * from the parameter state that LoadFXMx fills.
 */
#include "engine/MasterMixerModule.h"

#include <algorithm>

#include <xmmintrin.h>

#include "engine/ConnectionManager.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/ProcessInstance.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/SourceTable.h"

namespace corrinv
{

static_assert(sizeof(MasterMixerModule) <= sizeof(VoiceModuleWrapperA), "FXMx lives in pool class A");

namespace
{

constexpr int kParts = 4;
constexpr int kBuses = 3;
// Stands in for a missing input or last return, so the mixing loops need no test for null.
const float kSilence[kBlockSize] = {};
// The mixes run four frames at a time, each frame as the scalar sums would; a buffer is either
// another one or the same, never a shifted part of one.
static_assert(kBlockSize % 4 == 0, "the mixes run four frames at a time");

void LoadFXMx(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    // The values start two words into the block: parameter 7 is read from block[9] and 28 from
    // block[30]. Parameters at or beyond count keep their earlier value.
    MasterMixerParameters& mixer = params->As<MasterMixerParameters>();
    for (int p = MasterMixerParameters::kFirst; p < MasterMixerParameters::kFirst + MasterMixerParameters::kCount; ++p)
        if (p < count)
            mixer[p] = static_cast<float>(block[p + 2]) / 16384.0f;
}

// Both outputs of a slot, when they are signal outputs with buffers.
bool SlotReturn(void* slot, const float*& left, const float*& right)
{
    // Both pointers are written even when the result is false, and one of them may then be null,
    // so a caller must replace both before it mixes.
    const OutputPort* l = GetModuleOutput(slot, 0);
    const OutputPort* r = GetModuleOutput(slot, 1);
    left = l != nullptr ? l->Buffer() : nullptr;
    right = r != nullptr ? r->Buffer() : nullptr;
    return left != nullptr && right != nullptr;
}

void AddInto(OutputPort& bus, const float* from, float gain)
{
    // A bus without a buffer is skipped. The unaligned loads and stores put no alignment demand on
    // either buffer.
    if (float* to = bus.Buffer())
    {
        const __m128 g = _mm_set1_ps(gain);
        for (int i = 0; i < kBlockSize; i += 4)
            _mm_storeu_ps(to + i, _mm_add_ps(_mm_loadu_ps(to + i), _mm_mul_ps(_mm_loadu_ps(from + i), g)));
    }
}

// A block that ends at a slot without returns leaves the master pair silent, never with what
// it held before.
void SilenceMaster(MasterMixerModule& mixer)
{
    for (int side = 0; side < 2; ++side)
        if (float* out = mixer.outputs[6 + side].Buffer())
            std::fill(out, out + kBlockSize, 0.0f);
}

void RunSlot(MasterMixerModule& mixer, int k)
{
    // Without both tables the slot is not run, though ProcessFXMx still looks at its outputs
    // afterwards.
    if (mixer.manager != nullptr && mixer.sources != nullptr)
        ProcessInstance(mixer.slots[k], mixer.slotInstances[k], *mixer.manager, *mixer.sources);
}

void ProcessFXMx(void* module, const Connection*, OutputPort* const* sources, const int* portCounts)
{
    MasterMixerModule& mixer = *static_cast<MasterMixerModule*>(module);
    if (mixer.params == nullptr)
        return;
    const MasterMixerParameters& p = mixer.params->As<MasterMixerParameters>();
    const float* inputs[2 * kParts];
    for (int k = 0; k < 2 * kParts; ++k)
    {
        const float* buffer = nullptr;
        // Inputs come in left and right pairs, so part 2 uses ports 4 and 5. A port count of zero
        // means its source pointer is not looked at.
        if (portCounts != nullptr && sources != nullptr && portCounts[k] != 0 && sources[k] != nullptr)
            buffer = sources[k]->Buffer();
        inputs[k] = buffer != nullptr ? buffer : kSilence;
    }
    for (int bus = 0; bus < kBuses; ++bus)
    {
        float c[kParts];
        // Each part owns four parameters, its level and then its three sends. Part 2 has its level
        // in 15 and its sends in 16 to 18, so its gain into bus 1 is p[15] * p[17].
        for (int part = 0; part < kParts; ++part)
            c[part] = p[7 + 4 * part] * p[8 + 4 * part + bus];
        for (int side = 0; side < 2; ++side)
        {
            float* out = mixer.outputs[2 * bus + side].Buffer();
            if (out == nullptr)
                continue;
            for (int i = 0; i < kBlockSize; i += 4)
            {
                __m128 sum = _mm_setzero_ps();
                for (int part = 0; part < kParts; ++part)
                    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(inputs[2 * part + side] + i), _mm_set1_ps(c[part])));
                _mm_storeu_ps(out + i, sum);
            }
        }
    }
    const float* returns[kBuses][2] = {};
    RunSlot(mixer, 0);
    // The chain stops here: the later slots do not run, while the buses keep the part mix already
    // written.
    if (!SlotReturn(mixer.slots[0], returns[0][0], returns[0][1]))
    {
        SilenceMaster(mixer);
        return;
    }
    // Has to come before slot 1 runs, so that the second bus already carries the first return by
    // then.
    AddInto(mixer.outputs[2], returns[0][0], p[23]);
    AddInto(mixer.outputs[3], returns[0][1], p[23]);
    RunSlot(mixer, 1);
    if (!SlotReturn(mixer.slots[1], returns[1][0], returns[1][1]))
    {
        SilenceMaster(mixer);
        return;
    }
    AddInto(mixer.outputs[4], returns[1][0], p[24]);
    AddInto(mixer.outputs[5], returns[1][1], p[24]);
    RunSlot(mixer, 2);
    // A missing last return only drops its own term; the master still gets the first two.
    if (!SlotReturn(mixer.slots[2], returns[2][0], returns[2][1]))
        returns[2][0] = returns[2][1] = kSilence;
    // Parameter 28 scales the whole master: a return at 0.5 with 28 at 0.5 is mixed at 0.25. The
    // return levels 23 and 24 into the buses are not scaled by it.
    const float gains[kBuses] = {p[25] * p[28], p[26] * p[28], p[27] * p[28]};
    for (int side = 0; side < 2; ++side)
    {
        float* out = mixer.outputs[6 + side].Buffer();
        if (out == nullptr)
            continue;
        for (int i = 0; i < kBlockSize; i += 4)
        {
            const __m128 first = _mm_mul_ps(_mm_loadu_ps(returns[0][side] + i), _mm_set1_ps(gains[0]));
            const __m128 second = _mm_mul_ps(_mm_loadu_ps(returns[1][side] + i), _mm_set1_ps(gains[1]));
            const __m128 third = _mm_mul_ps(_mm_loadu_ps(returns[2][side] + i), _mm_set1_ps(gains[2]));
            _mm_storeu_ps(out + i, _mm_add_ps(_mm_add_ps(first, second), third));
        }
    }
}

} // namespace

ModuleOperations FXMxOperations()
{
    ModuleOperations ops;
    ops.reset = ResetSignalOutputModule<MasterMixerModule>;
    ops.init = InitSignalOutputModule<MasterMixerModule, kTypeFXMx>;
    ops.load = LoadFXMx;
    // Setting a single parameter does nothing for this type; its values arrive as a whole block
    // through LoadFXMx.
    ops.setParameter = EmptySetParameter;
    ops.process = ProcessFXMx;
    ops.output = FixedOutputPort<MasterMixerModule>;
    return ops;
}

} // namespace corrinv
