/*
 * Sends one value to a fixed module parameter, converting it with ValueToWord as the connection
 * amounts are and handing extra on to the model unchanged.
 */
#include "mapping/ManualTrigger.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kManualTriggerInstance = 22;
constexpr int kTriggerParameter = 5;
} // namespace

void SetManualTrigger(corrinv::CorrinKernelProgram& model, int programNumber, float value, int extra)
{
    model.SetModuleParameter(programNumber, kManualTriggerInstance, kTriggerParameter, ValueToWord(value), -1, extra);
}

} // namespace Quindel::Processor
