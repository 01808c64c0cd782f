#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

#include <cstdint>
#include <vector>

namespace Quindel::Processor
{

class ParameterMapping;

// Adds or removes the same connections in program 1 and, when both parts play, program 2.
// A connection added anew gets amount 0 until the owner applies the partner amount
// parameter's cached value again.
class DoubleConnectionSwitch : public ParameterMapper
{
public:
    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

protected:
    DoubleConnectionSwitch(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                           corrinv::CorrinKernelProgram* model, std::vector<ConnectionRoute> connections,
                           int16_t amount2, int partnerIndex);

private:
    ParameterMapping* mOwner;
    corrinv::CorrinKernelProgram* mModel;
    std::vector<ConnectionRoute> mConnections;
    int16_t mAmount2;
    int mPartnerIndex;
};

class ParameterMapperDoubleConnectionSwitchVCO : public DoubleConnectionSwitch
{
public:
    ParameterMapperDoubleConnectionSwitchVCO(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                                             corrinv::CorrinKernelProgram* model, const ConnectionRoute& connection,
                                             int16_t amount2, int partnerIndex);
};

class ParameterMapperDoubleConnectionSwitchVCF : public DoubleConnectionSwitch
{
public:
    ParameterMapperDoubleConnectionSwitchVCF(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                                             corrinv::CorrinKernelProgram* model, const ConnectionRoute& connection,
                                             int16_t amount2, int partnerIndex);
};

// Switches connections A and B together; connection A tells whether the switch is on.
class ParameterMapper2DoubleConnectionSwitch : public DoubleConnectionSwitch
{
public:
    ParameterMapper2DoubleConnectionSwitch(const juce::String& id, const juce::String& name, ParameterMapping* owner,
                                           corrinv::CorrinKernelProgram* model, const ConnectionRoute& connectionA,
                                           const ConnectionRoute& connectionB, int16_t amount2, int partnerIndex);
};

} // namespace Quindel::Processor
