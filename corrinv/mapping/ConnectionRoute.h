#pragma once

#include <cstdint>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// One modulation connection of a program: (source instance, source output, source sub-index)
// -> (destination instance, destination input).
struct ConnectionRoute
{
    int source;
    int sourceOutput;
    int subIndex;
    int destination;
    int destinationInput;
};

// A source port of a connection: (instance, output).
struct ConnectionSource
{
    int instance;
    int output;
};

// The connection operations of the program model for one route.
bool ConnectionExists(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route);
int ConnectionAmount(const corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route);
void SetConnectionAmount(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route, int16_t amount);
void AddConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route, int16_t amount,
                   int16_t amount2);
void RemoveConnection(corrinv::CorrinKernelProgram& model, int prog, const ConnectionRoute& route);

// The last program a "double" mapper edits, from program 1 on: 2 when both parts play
// (the multi mode is not 0), else 1.
int LastDoubleProgram(const corrinv::CorrinKernelProgram& model);

} // namespace Quindel::Processor
