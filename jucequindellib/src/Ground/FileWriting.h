#pragma once

#include "Ground/ScopedReplacement.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace Quindel::JuceQuindelLib::Ground
{
// The call that writes bytes to an open descriptor, answering as ::write
// does (a count, or -1 with errno set). Tests replace it to fill the disk.
using WriteCall = std::function<ssize_t(int descriptor, const char* bytes, std::size_t count)>;

// The call in use: ::write unless a ScopedWriteCall replaces it.
const WriteCall& GetWriteCall();

// Replaces the write call of the whole process while it lives.
class ScopedWriteCall : public ScopedReplacement<WriteCall>
{
public:
    explicit ScopedWriteCall(WriteCall call);
};

// Writes every byte to descriptor, going on after short or interrupted
// writes. False with error set to the cause ("No space left on device") when
// a write fails.
bool WriteWhole(int descriptor, const std::string& bytes, std::error_code& error);
} // namespace Quindel::JuceQuindelLib::Ground
