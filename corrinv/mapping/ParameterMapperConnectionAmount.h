#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

namespace Quindel::Processor
{

// The amount of one connection of a part's program. The value set is remembered, so a
// parameter whose connection is absent still answers it.
class ParameterMapperConnectionAmount : public ParameterMapper
{
public:
    ParameterMapperConnectionAmount(const juce::String& id, const juce::String& name,
                                    corrinv::CorrinKernelProgram* model, int programNumber,
                                    const ConnectionRoute& connection);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
    ConnectionRoute mConnection;
    float mRemembered = 0.0f;
};

} // namespace Quindel::Processor
