#include "engine/ConnectionListState.h"

#include "engine/ModuleDispatch.h"
#include "engine/ParameterState.h"

namespace corrinv
{

namespace
{

// A Conn block's count is 3 header words plus 8 words per connection.
void LoadConn(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    ConnectionListState& state = params->As<ConnectionListState>();
    if (state.owner == nullptr)
        return;
    const int connections = count >= 3 ? (count - 3) / 8 : 0;
    state.owner->LoadConnectionChunk(reinterpret_cast<const uint16_t*>(block), connections);
}

} // namespace

ModuleOperations ConnOperations()
{
    ModuleOperations ops;
    ops.load = LoadConn;
    ops.setParameter = EmptySetParameter;
    return ops;
}

} // namespace corrinv
