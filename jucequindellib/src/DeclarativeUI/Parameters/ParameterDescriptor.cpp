/*
 * Stores a parameter's data block as an immutable shared buffer and hands it out as text or as a
 * pointer with its size.
 */
#include "DeclarativeUI/Parameters/ParameterDescriptor.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
ParameterDescriptor::ParameterDescriptor() : mMapping(0.0f, 1.0f, "linear", -1) {}

void ParameterDescriptor::SetData(const char* data, std::uint32_t size)
{
    mIsData = true;
    if (size == 0)
    {
        mData.reset();
        return;
    }
    // A new block is made each time, so descriptor copies sharing the old one keep their bytes.
    auto block = std::make_shared<std::vector<char>>(size, '\0');
    if (data != nullptr)
        std::copy(data, data + size, block->begin());
    mData = std::move(block);
}

std::string ParameterDescriptor::GetDataAsString() const
{
    if (!mData)
        return {};
    // Without a zero byte, find returns the end and the whole block becomes the string.
    const auto end = std::find(mData->begin(), mData->end(), '\0');
    return std::string(mData->begin(), end);
}

DataBlock ParameterDescriptor::GetData() const
{
    if (!mData)
        return {};
    // The pointer is valid only while a descriptor still holds this block.
    return {mData->data(), static_cast<std::uint32_t>(mData->size())};
}
} // namespace Quindel::JuceQuindelLib
