#pragma once

#include <cstdint>

#include "engine/Connection.h"
#include "engine/ModuleOperations.h"

namespace corrinv
{

constexpr int kMaxConnections = 96;

// Whoever owns a connection list loaded through Conn blocks.
class ConnectionListOwner
{
public:
    virtual ~ConnectionListOwner() = default;
    // One chunk of a list as carried by a module block: word 0 length, word 1 last | chunk << 8.
    virtual void LoadConnectionChunk(const uint16_t* chunk, int connectionCount) = 0;
};

// The Conn state of a program: its owner and the storage of its connection list.
struct ConnectionListState
{
    ConnectionListOwner* owner = nullptr;
    Connection connections[kMaxConnections];
};

ModuleOperations ConnOperations();

} // namespace corrinv
