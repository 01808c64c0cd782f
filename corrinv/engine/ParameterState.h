#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/PatchInstanceTable.h"

namespace corrinv
{

// Room for one instance's decoded parameters; module states must fit (static_assert in
// each module unit through ParameterState::As).
constexpr std::size_t kParameterStateBytes = 4096;

// The parameters of one program-level instance in one program, with the header that the
// kernel keeps about the instance.
struct ParameterState
{
    uint8_t fanIn = 0;
    uint8_t fanOut = 0;
    uint8_t type = 0;
    uint8_t index = 0;
    uint8_t runGroup = 0;
    uint8_t scope = 0;
    uint8_t instance = 0;
    uint8_t part = 0;
    alignas(16) unsigned char data[kParameterStateBytes - 16] = {};

    template <class T>
    T& As()
    {
        static_assert(sizeof(T) <= sizeof(data), "module parameters exceed their state");
        return *reinterpret_cast<T*>(data);
    }
    template <class T>
    const T& As() const
    {
        static_assert(sizeof(T) <= sizeof(data), "module parameters exceed their state");
        return *reinterpret_cast<const T*>(data);
    }
};

// Names the instance in its state's header: type, index, scope, instance and part bytes.
inline void WriteInstanceHeader(ParameterState& state, int instance, int part)
{
    state.type = static_cast<uint8_t>(InstanceType(instance));
    state.index = static_cast<uint8_t>(InstanceIndex(instance));
    state.scope = static_cast<uint8_t>(InstanceScope(instance));
    state.instance = static_cast<uint8_t>(instance);
    state.part = static_cast<uint8_t>(part);
}

} // namespace corrinv
