/*
 * Keeps one setting in two programs: the base class handles program 1 and a second, owned mapper
 * handles program 2.
 */
#include "mapping/LfoRiseTimeMapper.h"

namespace Quindel::Processor
{

namespace
{
constexpr const char* kId = "LfoRiseT";
constexpr const char* kName = "LFO Rise Time";
constexpr int kFaderInstance = 30;
constexpr int kRiseParameter = 7;
} // namespace

LfoRiseTimeMapper::LfoRiseTimeMapper(corrinv::CorrinKernelProgram* model)
    : ParameterMapperNormal(kId, kName, model, 1, kFaderInstance, kRiseParameter),
      mSecondProgram(std::make_unique<ParameterMapperNormal>(kId, kName, model, 2, kFaderInstance, kRiseParameter))
{
}

// GetValue has no matching override, so a value changed in program 2 alone does not show up when
// read.
int LfoRiseTimeMapper::SetValue(int index, float value)
{
    ParameterMapperNormal::SetValue(index, value);
    return mSecondProgram->SetValue(index, value);
}

} // namespace Quindel::Processor
