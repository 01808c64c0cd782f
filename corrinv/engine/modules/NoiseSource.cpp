/*
 * Fills up to five audio outputs per block with noise: two looped recordings, a generated white
 * noise, or a third recording with a faint dither. Load and setParameter store a level and a kind
 * per output in NoiseParameters, where ChooseTables also keeps the pointers to the recordings.
 * ProcessANos refreshes those pointers, then renders each referenced output by its kind, advancing
 * loop positions and generator states that the outputs share.
 */
#include "engine/modules/NoiseSource.h"

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/RecordedNoiseTable.h"

namespace corrinv
{

static_assert(sizeof(NoiseSourceModule) <= sizeof(VoiceModuleWrapperC), "ANos lives in pool class C");

namespace
{

constexpr int kFrames = 32;
constexpr int kFirstLevel = 7;
constexpr int kFirstKind = 12;
constexpr int kRecordedVariant = 8;
constexpr float kTwoToMinus31 = 4.656613e-10f;
constexpr float kDitherDepth = 0.00001f;

// Uniform in [0.5, 1.5): the state read as unsigned.
float UnitNoise(uint32_t state)
{
    // State 0 gives 0.5 and state 2147483648 gives 1.0, so the noise is centred on 1 and not on
    // zero.
    return (static_cast<float>(state) * kTwoToMinus31 + 1.0f) * 0.5f;
}

// Only the four rates the recordings were made for select a table set; any other rate
// keeps what was chosen before.
void ChooseTables(NoiseParameters& params, const ModuleContext* context)
{
    // With another variant the pointers stay as they are. They are null in a fresh parameter
    // block, and kinds 0, 1 and 3 then render zeros.
    if (params.variant != kRecordedVariant || context == nullptr)
        return;
    // These rates are whole numbers that a float holds exactly, so comparing with == works.
    const float rate = context->sampleRate;
    int family = -1;
    if (rate == 44100.0f || rate == 48000.0f)
        family = 0;
    else if (rate == 88200.0f || rate == 96000.0f)
        family = 1;
    if (family < 0)
        return;
    const RecordedNoiseTable& tables = RecordedNoiseFamily(family);
    params.tableA = tables.a;
    params.tableB = tables.b;
    params.tableC = tables.c;
}

// Indices 7 to 11 are levels and 12 to 16 are kinds; others are ignored here, including the
// variant at index 3, which LoadANos stores itself.
void SetNoiseWord(NoiseParameters& params, int index, int16_t value)
{
    if (index >= kFirstLevel && index < kFirstLevel + NoiseParameters::kOutputs)
        params.level[index - kFirstLevel] = static_cast<float>(value) * kQ14;
    else if (index >= kFirstKind && index < kFirstKind + NoiseParameters::kOutputs)
        params.kind[index - kFirstKind] = value;
}

void ResetANos(void* module)
{
    for (OutputPort& port : static_cast<NoiseSourceModule*>(module)->outputs)
        port.Reset();
}

void InitANos(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<NoiseSourceModule, kTypeANos>(module, params, context);
    NoiseSourceModule* noise = static_cast<NoiseSourceModule*>(module);
    // Loops start at their first sample. Both generators start from 0, so they run through the
    // same sequence, beginning with 970633518.
    noise->positionA = 0;
    noise->positionB = 0;
    noise->positionC = 0;
    noise->whiteState = 0;
    noise->ditherState = 0;
}

void LoadANos(const int16_t* block, int count, ParameterState* state, ModuleContext* context)
{
    NoiseParameters& params = state->As<NoiseParameters>();
    const auto word = [&](int index) { return BlockParameter(block, count, index); };
    params.variant = word(3);
    // Words past the end of the block read as 0, so an output missing from it gets level 0 and
    // kind 0.
    for (int index = kFirstLevel; index < kFirstKind + NoiseParameters::kOutputs; ++index)
        SetNoiseWord(params, index, word(index));
    ChooseTables(params, context);
}

void SetANosParameter(int16_t value, int paramIndex, float*, int*, ParameterState* state, ModuleContext*)
{
    SetNoiseWord(state->As<NoiseParameters>(), paramIndex, value);
}

// A loop of `length` samples read from `position`; no table gives silence and keeps the position.
void RenderLoop(const float* table, int length, int32_t& position, float level, float* out)
{
    if (table == nullptr)
    {
        for (int i = 0; i < kFrames; ++i)
            out[i] = 0.0f;
        return;
    }
    for (int i = 0; i < kFrames; ++i)
    {
        // The position is a reference into the module, so the next call continues the loop where
        // this one ended; after sample length - 1 it returns to 0.
        out[i] = level * table[position];
        position = position + 1 < length ? position + 1 : 0;
    }
}

void RenderWhite(uint32_t& state, float level, float* out)
{
    for (int i = 0; i < kFrames; ++i)
    {
        state = NextNoiseState(state);
        out[i] = UnitNoise(state) * level;
    }
}

void RenderDrift(const float* table, NoiseSourceModule& noise, float level, float* out)
{
    if (table == nullptr)
    {
        for (int i = 0; i < kFrames; ++i)
            out[i] = 0.0f;
        return;
    }
    for (int i = 0; i < kFrames; ++i)
    {
        noise.ditherState = NextNoiseState(noise.ditherState);
        // The dither is not scaled by the level: at level 0 the output still carries between
        // 0.000005 and 0.000015. Its generator is separate from the white one, so using this kind
        // does not disturb the white sequence.
        out[i] = level * table[noise.positionC] + UnitNoise(noise.ditherState) * kDitherDepth;
        noise.positionC = noise.positionC + 1 < kRecordedNoiseLoopC ? noise.positionC + 1 : 0;
    }
}

void ProcessANos(void* module, const Connection*, OutputPort* const*, const int*)
{
    NoiseSourceModule& noise = *static_cast<NoiseSourceModule*>(module);
    if (noise.params == nullptr)
        return;
    NoiseParameters& params = noise.params->As<NoiseParameters>();
    // Repeated in each block, so a changed sample rate selects its tables without another load.
    ChooseTables(params, noise.context);
    for (int k = 0; k < NoiseSourceModule::kOutputCount; ++k)
    {
        OutputPort& port = noise.outputs[k];
        float* out = port.Buffer();
        const int kind = params.kind[k];
        // A skipped output leaves its buffer untouched and does not advance the shared positions
        // or generators.
        if (port.ReferenceCount() == 0 || kind < 0 || kind > 3 || out == nullptr)
            continue;
        const float level = params.level[k];
        switch (kind)
        {
        case 0: RenderLoop(params.tableA, kRecordedNoiseLoopAB, noise.positionA, level, out); break;
        case 1: RenderLoop(params.tableB, kRecordedNoiseLoopAB, noise.positionB, level, out); break;
        case 2: RenderWhite(noise.whiteState, level, out); break;
        // Kinds outside 0 to 3 were skipped above, so this branch handles kind 3 alone.
        default: RenderDrift(params.tableC, noise, level, out); break;
        }
    }
}

} // namespace

// Unsigned overflow supplies the modulo, so the arithmetic must stay in 32 unsigned bits.
uint32_t NextNoiseState(uint32_t state)
{
    return state * 296314169u + 970633518u;
}

ModuleOperations ANosOperations()
{
    ModuleOperations ops;
    ops.reset = ResetANos;
    ops.init = InitANos;
    ops.load = LoadANos;
    ops.setParameter = SetANosParameter;
    ops.process = ProcessANos;
    ops.output = FixedOutputPort<NoiseSourceModule>;
    return ops;
}

} // namespace corrinv
