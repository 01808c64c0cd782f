#pragma once

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// Writes a portamento time (value x 16384) to the keyboard-follow module of one program.
void SetPortamentoTime(corrinv::CorrinKernelProgram& model, int programNumber, float value, int extra);

} // namespace Quindel::Processor
