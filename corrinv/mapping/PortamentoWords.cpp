/*
 * Stores a portamento time as a module word, so 0.5 is written as 8192 and 1.0 as 16384. The
 * caller's extra is handed on unchanged as the last argument.
 */
#include "mapping/PortamentoWords.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kKeyboardFollowInstance = 1;
constexpr int kPortamentoTimeParameter = 20;
} // namespace

void SetPortamentoTime(corrinv::CorrinKernelProgram& model, int programNumber, float value, int extra)
{
    model.SetModuleParameter(programNumber, kKeyboardFollowInstance, kPortamentoTimeParameter, ValueToWord(value), -1,
                             extra);
}

} // namespace Quindel::Processor
