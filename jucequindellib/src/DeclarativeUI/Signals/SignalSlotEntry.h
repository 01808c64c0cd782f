#pragma once

#include <boost/any.hpp>

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// One named entry of a signal or slot table. The handle holds, for a signal,
// a non-owning Signal<Sig>* and, for a slot, a copy of its Slot<Sig>, Sig
// being the signature of the type code.
struct SignalSlotEntry
{
    std::string mName;
    std::int32_t mType = 0;
    boost::any mHandle;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
