#pragma once

#include "mapping/ParameterMapperNormal.h"

#include <memory>

namespace Quindel::Processor
{

// The LFO rise time both parts share: written to both programs, read from program 1.
class LfoRiseTimeMapper : public ParameterMapperNormal
{
public:
    explicit LfoRiseTimeMapper(corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;

private:
    std::unique_ptr<ParameterMapperNormal> mSecondProgram;
};

} // namespace Quindel::Processor
