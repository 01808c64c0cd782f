#pragma once

#include "mapping/ParameterMapper.h"

#include <array>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// Places one of several module instances between the two ends of a path of a program, or
// connects the ends directly (the no-module choice). Which choice holds is read from the
// program's connections alone.
class ModuleSelectorMapper : public ParameterMapper
{
public:
    static constexpr int kMaxChoices = 16;

    explicit ModuleSelectorMapper(corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

    // Appends a choice; instance -1 is the no-module choice. Choices beyond the sixteenth are
    // not kept.
    void AddChoice(int instance, int input, int output);

protected:
    void SetPath(int program, int sourceInstance, int sourceOutput, int destinationInstance, int destinationInput);

    bool IsChoiceActive(int choice) const;
    void ActivateChoice(int choice);
    void DeactivateChoice(int choice);

    corrinv::CorrinKernelProgram* mModel;

private:
    struct Choice
    {
        int instance = -1;
        int input = -1;
        int output = -1;
    };

    bool HasConnection(int source, int output, int destination, int input) const;
    void Connect(int source, int output, int destination, int input);
    void Disconnect(int source, int output, int destination, int input);

    int mProgram = 0;
    int mSourceInstance = -1;
    int mSourceOutput = -1;
    int mDestinationInstance = -1;
    int mDestinationInput = -1;
    int mChoiceCount = 0;
    std::array<Choice, kMaxChoices> mChoices{};
};

} // namespace Quindel::Processor
