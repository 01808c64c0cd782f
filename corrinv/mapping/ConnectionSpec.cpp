/*
 * Unpacks one modulation connection into the separate arguments that the program model's
 * connection calls take, so mappers can hand a route around as a single value. The functions keep
 * no state of their own: the model, the program number and the route arrive with each call, and
 * lookups, amounts and edits all happen in the model.
 */
#include "mapping/ConnectionSpec.h"

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor {

namespace {

// Passed as the last argument of AddConnection, so callers cannot choose another mode.
constexpr int kMode = 0;

} // namespace

// FindConnection returns a position, and 0 is a valid one, hence the test for >= 0 rather than for
// non-zero.
bool ConnectionExists(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionSpec& spec)
{
    return model.FindConnection(prog, spec.source, spec.sourceOutput, spec.subIndex, spec.destination,
                                spec.destinationInput) >= 0;
}

int ConnectionAmount(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionSpec& spec)
{
    return model.GetConnectionAmount(prog, spec.source, spec.sourceOutput, spec.subIndex, spec.destination,
                                     spec.destinationInput);
}

void SetConnectionAmount(corrinv::CorrinKernelProgram& model, int prog, const ConnectionSpec& spec, int16_t amount)
{
    model.SetConnectionAmount(prog, spec.source, spec.sourceOutput, spec.subIndex, spec.destination,
                              spec.destinationInput, amount);
}

void AddConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionSpec& spec, int16_t amount,
                   int16_t amount2)
{
    model.AddConnection(prog, spec.source, spec.sourceOutput, spec.subIndex, spec.destination, spec.destinationInput,
                        amount, amount2, kMode);
}

void RemoveConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionSpec& spec)
{
    model.RemoveConnection(prog, spec.source, spec.sourceOutput, spec.subIndex, spec.destination,
                           spec.destinationInput);
}

int LastDoubleProgram(const corrinv::CorrinKernelProgram& model)
{
    return model.GetMultiMode() != 0 ? 2 : 1;
}

} // namespace Quindel::Processor
