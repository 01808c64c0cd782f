#pragma once

#include "mapping/ParameterMapperDoubleConnectionAmount.h"

namespace Quindel::Processor
{

// The bender's depth onto both oscillators, in whole semitones of 24.
class CorrinVCOBendAmount : public ParameterMapper2DoubleConnectionAmount
{
public:
    explicit CorrinVCOBendAmount(corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    void WriteValueText(ValueText& out, int index, float value) override;
};

// The bender's depth onto the low-pass filter, in whole semitones of 24.
class CorrinVCFBendAmount : public ParameterMapperDoubleConnectionAmount
{
public:
    explicit CorrinVCFBendAmount(corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    void WriteValueText(ValueText& out, int index, float value) override;
};

} // namespace Quindel::Processor
