/*
 * Selects which module sits in a signal path by rewiring the program's connections. SetPath fixes
 * the two ends and AddChoice lists the candidates; both must have been called before values mean
 * anything. SetValue turns the value into a choice, removes the active wiring and connects the new
 * one, while GetValue searches for the choice whose wiring is present. Since no selection is
 * stored, a change made to the connections elsewhere shows up in the next read.
 */
#include "mapping/ModuleSelectorMapper.h"

#include "mapping/ParameterVocabulary.h"

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor
{

ModuleSelectorMapper::ModuleSelectorMapper(corrinv::CorrinKernelProgram* model) : mModel(model) {}

void ModuleSelectorMapper::AddChoice(int instance, int input, int output)
{
    if (mChoiceCount == kMaxChoices)
        return;
    // The order of the calls sets the step numbers, and the count sets how values divide into
    // steps, so adding a choice shifts what a stored value means.
    mChoices[static_cast<size_t>(mChoiceCount++)] = Choice{instance, input, output};
}

void ModuleSelectorMapper::SetPath(int program, int sourceInstance, int sourceOutput, int destinationInstance,
                                   int destinationInput)
{
    mProgram = program;
    mSourceInstance = sourceInstance;
    mSourceOutput = sourceOutput;
    mDestinationInstance = destinationInstance;
    mDestinationInput = destinationInput;
}

bool ModuleSelectorMapper::HasConnection(int source, int output, int destination, int input) const
{
    // A negative result from the model means that no such connection was found.
    return mModel->FindConnection(mProgram, source, output, 0, destination, input) >= 0;
}

void ModuleSelectorMapper::Connect(int source, int output, int destination, int input)
{
    mModel->AddConnection(mProgram, source, output, 0, destination, input, kWordOne, 0, 0);
}

void ModuleSelectorMapper::Disconnect(int source, int output, int destination, int input)
{
    mModel->RemoveConnection(mProgram, source, output, 0, destination, input);
}

bool ModuleSelectorMapper::IsChoiceActive(int choice) const
{
    const Choice& c = mChoices[static_cast<size_t>(choice)];
    if (c.instance == -1)
        return HasConnection(mSourceInstance, mSourceOutput, mDestinationInstance, mDestinationInput);
    // Both the connection into the module and the one out of it must exist; a module with just one
    // of them counts as inactive.
    return HasConnection(mSourceInstance, mSourceOutput, c.instance, c.input) &&
           HasConnection(c.instance, c.output, mDestinationInstance, mDestinationInput);
}

void ModuleSelectorMapper::ActivateChoice(int choice)
{
    const Choice& c = mChoices[static_cast<size_t>(choice)];
    if (c.instance == -1)
    {
        Connect(mSourceInstance, mSourceOutput, mDestinationInstance, mDestinationInput);
        return;
    }
    // A module choice takes two connections, its output to the destination and the source to its
    // input, where the direct choice takes one.
    Connect(c.instance, c.output, mDestinationInstance, mDestinationInput);
    Connect(mSourceInstance, mSourceOutput, c.instance, c.input);
}

void ModuleSelectorMapper::DeactivateChoice(int choice)
{
    const Choice& c = mChoices[static_cast<size_t>(choice)];
    if (c.instance == -1)
    {
        Disconnect(mSourceInstance, mSourceOutput, mDestinationInstance, mDestinationInput);
        return;
    }
    Disconnect(mSourceInstance, mSourceOutput, c.instance, c.input);
    Disconnect(c.instance, c.output, mDestinationInstance, mDestinationInput);
}

int ModuleSelectorMapper::SetValue(int, float value)
{
    // Without choices there is no step to pick and no entry to look at.
    if (mChoiceCount == 0)
        return 0;
    const int chosen = StepOfValue(mChoiceCount, value);
    // Choosing what is already wired leaves the connections untouched, so they are not torn down
    // and rebuilt.
    if (IsChoiceActive(chosen))
        return 0;
    // Clears every active choice, not just the first, so that parallel paths do not remain. This
    // has to come before ActivateChoice: run afterwards, the loop would find the new choice active
    // and remove it.
    for (int c = 0; c < mChoiceCount; ++c)
        if (IsChoiceActive(c))
            DeactivateChoice(c);
    ActivateChoice(chosen);
    return 0;
}

float ModuleSelectorMapper::GetValue(int)
{
    // If several choices are wired at once, the lowest step is reported.
    for (int c = 0; c < mChoiceCount; ++c)
        if (IsChoiceActive(c))
            return NormaliseStep(mChoiceCount, c);
    return 0.0f;
}

} // namespace Quindel::Processor
