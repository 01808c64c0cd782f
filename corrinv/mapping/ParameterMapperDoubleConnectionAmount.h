#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

#include <vector>

namespace Quindel::Processor
{

// The amount of the same connections in program 1 and, when both parts play, program 2.
// The value set is remembered, so an absent connection still answers it.
class DoubleConnectionAmount : public ParameterMapper
{
public:
    int SetValue(int index, float value) override;
    float GetValue(int index) override;

protected:
    DoubleConnectionAmount(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                           std::vector<ConnectionRoute> connections);

private:
    corrinv::CorrinKernelProgram* mModel;
    std::vector<ConnectionRoute> mConnections;
    float mRemembered = 0.0f;
};

class ParameterMapperDoubleConnectionAmount : public DoubleConnectionAmount
{
public:
    ParameterMapperDoubleConnectionAmount(const juce::String& id, const juce::String& name,
                                          corrinv::CorrinKernelProgram* model, const ConnectionRoute& connection);
};

// Both connections carry the one amount; connection A reads it back.
class ParameterMapper2DoubleConnectionAmount : public DoubleConnectionAmount
{
public:
    ParameterMapper2DoubleConnectionAmount(const juce::String& id, const juce::String& name,
                                           corrinv::CorrinKernelProgram* model, const ConnectionRoute& connectionA,
                                           const ConnectionRoute& connectionB);
};

} // namespace Quindel::Processor
