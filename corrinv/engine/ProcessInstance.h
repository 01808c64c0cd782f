#pragma once

namespace corrinv
{

class ConnectionManager;
class SourceTable;

// Renders one block of an instance's object, fed by its run of connections.
void ProcessInstance(void* object, int instance, const ConnectionManager& manager, const SourceTable& sources);

// Renders one block of the same instance in two voices of one program: together where the
// type has a paired form, else one after the other.
void ProcessInstancePair(void* a, const SourceTable& aSources, void* b, const SourceTable& bSources, int instance,
                         const ConnectionManager& manager);

} // namespace corrinv
