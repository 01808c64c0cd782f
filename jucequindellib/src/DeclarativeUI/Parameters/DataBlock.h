#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// A view of bytes handed to or read from a data parameter; not owned.
struct DataBlock
{
    const char* mData = nullptr;
    std::uint32_t mSize = 0;
};
} // namespace Quindel::JuceQuindelLib
