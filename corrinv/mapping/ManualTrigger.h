#pragma once

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// Writes the sequencer's manual trigger (the program-level key trigger that drives it).
void SetManualTrigger(corrinv::CorrinKernelProgram& model, int programNumber, float value, int extra);

} // namespace Quindel::Processor
