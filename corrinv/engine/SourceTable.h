#pragma once

#include <cstdint>

#include "engine/ConnectionListState.h"

namespace corrinv
{

class OutputPort;
struct Connection;

// The resolved source outputs of a connection list, one per position, with what wiring
// took on each so that unwiring gives exactly that back.
class SourceTable
{
public:
    enum class Hold : uint8_t
    {
        None,
        Control,
        Signal
    };

    // Resolves connection position from the source object and takes a reference on its
    // output; false when failWithoutBuffer and the signal output found no buffer.
    bool Wire(int position, const Connection& connection, void* sourceObject, bool failWithoutBuffer);
    void Unwire(int position);
    void UnwireAll();

    OutputPort* const* Sources() const { return mSources; }

private:
    OutputPort* mSources[kMaxConnections] = {};
    Hold mHolds[kMaxConnections] = {};
};

} // namespace corrinv
