/*
 * Resolves each connection to the output port it reads and takes a reference there, remembering
 * per position which kind was taken. A module can then read its sources straight from the array
 * while it renders. Unwire must run while the source objects still exist, because it calls back
 * into their ports.
 */
#include "engine/SourceTable.h"

#include "engine/Connection.h"
#include "engine/ModuleDispatch.h"
#include "engine/OutputPort.h"

namespace corrinv
{

bool SourceTable::Wire(int position, const Connection& connection, void* sourceObject, bool failWithoutBuffer)
{
    if (position < 0 || position >= kMaxConnections)
        return true;
    // Dropping the old reference first makes it possible to wire a position again without leaking
    // one.
    Unwire(position);
    OutputPort* port = GetModuleOutput(sourceObject, connection.SourceOutput());
    // A source without such an output leaves the position empty and does not count as a failure.
    if (port == nullptr)
        return true;
    mSources[position] = port;
    if (!port->IsSignal())
    {
        port->AddRef();
        mHolds[position] = Hold::Control;
        return true;
    }
    // Every reader holds a reference, so a buffer lives exactly as long as it is read.
    port->Acquire();
    mHolds[position] = Hold::Signal;
    return !(failWithoutBuffer && port->Buffer() == nullptr);
}

void SourceTable::Unwire(int position)
{
    if (position < 0 || position >= kMaxConnections)
        return;
    OutputPort* port = mSources[position];
    if (port != nullptr)
    {
        // Goes by the recorded hold, so the call that gives back matches the one that took.
        if (mHolds[position] == Hold::Control)
            port->DropRef();
        else if (mHolds[position] == Hold::Signal)
            port->Release();
    }
    mSources[position] = nullptr;
    mHolds[position] = Hold::None;
}

void SourceTable::UnwireAll()
{
    for (int position = 0; position < kMaxConnections; ++position)
        Unwire(position);
}

} // namespace corrinv
