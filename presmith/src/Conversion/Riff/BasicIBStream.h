#pragma once

#include "platform/IBStream.h"

#include <atomic>
#include <cstdint>

namespace Quindel
{
// Reference counting and interface queries shared by the stream adapters:
// the count starts at 1 and release destroys the object when it reaches 0.
class BasicIBStream : public Platform::IBStream
{
public:
    Platform::tresult queryInterface(const Platform::TUID iid, void** object) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;

    virtual ~BasicIBStream() = default;

protected:
    BasicIBStream() = default;

private:
    std::atomic<std::int32_t> mRefCount{1};
};
} // namespace Quindel
