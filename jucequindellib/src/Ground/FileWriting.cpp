#include "Ground/FileWriting.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
WriteCall& FileWritingCall()
{
    static WriteCall call = [](int descriptor, const char* bytes, std::size_t count)
    { return ::write(descriptor, bytes, count); };
    return call;
}
} // namespace

const WriteCall& GetWriteCall()
{
    return FileWritingCall();
}

ScopedWriteCall::ScopedWriteCall(WriteCall call) : ScopedReplacement(FileWritingCall(), std::move(call)) {}

bool WriteWhole(int descriptor, const std::string& bytes, std::error_code& error)
{
    for (std::size_t done = 0; done < bytes.size();)
    {
        const ssize_t count = GetWriteCall()(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            // A write of nothing for a non-empty request is the device's refusal.
            error.assign(count < 0 ? errno : EIO, std::generic_category());
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}
} // namespace Quindel::JuceQuindelLib::Ground
