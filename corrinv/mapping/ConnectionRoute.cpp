/*
 * Lets callers address a connection in the kernel program by a ConnectionRoute instead of five
 * separate values. Each function unpacks the route in the same order and forwards it with the
 * program number; the model holds all the data and nothing is kept here.
 */
#include "mapping/ConnectionRoute.h"

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor
{

namespace
{

// Passed with every connection added here; callers cannot choose another mode.
constexpr int kMode = 0;

} // namespace

bool ConnectionExists(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route)
{
    // Position 0 is a valid match, so only a negative result means the connection is absent.
    return model.FindConnection(prog, route.source, route.sourceOutput, route.subIndex, route.destination,
                                route.destinationInput) >= 0;
}

int ConnectionAmount(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route)
{
    return model.GetConnectionAmount(prog, route.source, route.sourceOutput, route.subIndex, route.destination,
                                     route.destinationInput);
}

void SetConnectionAmount(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route, int16_t amount)
{
    model.SetConnectionAmount(prog, route.source, route.sourceOutput, route.subIndex, route.destination,
                              route.destinationInput, amount);
}

void AddConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route, int16_t amount,
                   int16_t amount2)
{
    model.AddConnection(prog, route.source, route.sourceOutput, route.subIndex, route.destination,
                        route.destinationInput, amount, amount2, kMode);
}

void RemoveConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route)
{
    model.RemoveConnection(prog, route.source, route.sourceOutput, route.subIndex, route.destination,
                           route.destinationInput);
}

int LastDoubleProgram(const corrinv::CorrinKernelProgram& model)
{
    // Mode 0 gives 1, and a nonzero mode gives 2.
    return model.GetMultiMode() != 0 ? 2 : 1;
}

} // namespace Quindel::Processor
