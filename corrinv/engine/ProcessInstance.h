#pragma once

namespace corrinv
{

class ConnectionManager;
class SourceTable;

// Renders one block of an instance's object, fed by its run of connections.
void ProcessInstance(void* object, int instance, const ConnectionManager& manager, const SourceTable& sources);

} // namespace corrinv
