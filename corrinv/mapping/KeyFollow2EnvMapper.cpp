/*
 * Switches a group of connections from one key output to the time inputs of an envelope. SetValue
 * adds or removes the whole group, and GetValue looks the state up in the program, so no on/off
 * flag is kept here that could drift from the model.
 */
#include "mapping/KeyFollow2EnvMapper.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kKeyFollowInstance = 1;
constexpr int kKeyOutput = 1;
// The first entry also stands for the group when GetValue reads the state back.
constexpr int kTimeInputs[] = {2, 3, 5};
constexpr int16_t kAmount = 16384;
constexpr int16_t kAmount2 = 176;
constexpr int kSwitchSteps = 2;

ConnectionRoute KeyToEnvelope(int envelope, int input)
{
    // Field order is source instance, source output, sub-index, destination instance, destination
    // input.
    return {kKeyFollowInstance, kKeyOutput, 0, envelope, input};
}

} // namespace

KeyFollow2EnvMapper::KeyFollow2EnvMapper(const juce::String& id, const juce::String& name, ParameterMapping*,
                                         corrinv::CorrinKernelProgram* model, int programNumber, int envelope)
    : mModel(model), mProgram(programNumber), mEnvelope(envelope)
{
    mId = id;
    mName = name;
}

int KeyFollow2EnvMapper::SetValue(int, float value)
{
    const bool on = StepOfValue(kSwitchSteps, value) == 1;
    for (int input : kTimeInputs)
    {
        if (on)
            AddConnection(*mModel, mProgram, KeyToEnvelope(mEnvelope, input), kAmount, kAmount2);
        else
            RemoveConnection(*mModel, mProgram, KeyToEnvelope(mEnvelope, input));
    }
    return 0;
}

float KeyFollow2EnvMapper::GetValue(int)
{
    // One input is enough to test, since SetValue treats all three alike; a program with only the
    // other inputs connected reads as off.
    return ConnectionExists(*mModel, mProgram, KeyToEnvelope(mEnvelope, kTimeInputs[0])) ? 1.0f : 0.0f;
}

void KeyFollow2EnvMapper::WriteValueText(ValueText& out, int, float value)
{
    out.Set(NearestInteger(value) == 1 ? "On" : "Off");
}

} // namespace Quindel::Processor
