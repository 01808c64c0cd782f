/*
 * Answers interface queries and counts references atomically for the stream adapters.
 */
#include "Conversion/Riff/BasicIBStream.h"

namespace Quindel
{
using namespace Platform;

tresult BasicIBStream::queryInterface(const TUID iid, void** object)
{
    if (IsSameInterface(iid, FUnknown::iid) || IsSameInterface(iid, IBStream::iid))
    {
        // The caller gets a reference of its own and has to release it.
        addRef();
        *object = static_cast<IBStream*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

std::uint32_t BasicIBStream::addRef()
{
    return static_cast<std::uint32_t>(++mRefCount);
}

std::uint32_t BasicIBStream::release()
{
    // The count is kept in a local because mRefCount no longer exists after the delete.
    const std::int32_t count = --mRefCount;
    if (count == 0)
        delete this;
    return static_cast<std::uint32_t>(count);
}
} // namespace Quindel
