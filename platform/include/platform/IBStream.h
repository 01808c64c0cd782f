#pragma once

#include <cstdint>
#include <cstring>

// The reference-counted byte stream interface through which RIFF chunk trees
// are read and written. The program's own minimal definition: reference
// counting, result codes, read, write, seek and tell.
namespace Quindel::Platform
{
using tresult = std::int32_t;

constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kNoInterface = -1;

// A 16-byte interface identifier.
using TUID = std::uint8_t[16];

inline bool IsSameInterface(const TUID a, const TUID b)
{
    return std::memcmp(a, b, sizeof(TUID)) == 0;
}

class FUnknown
{
public:
    static constexpr TUID iid = {'Q', 'u', 'i', 'n', 'd', 'e', 'l', '.', 'F', 'U', 'n', 'k', 'n', 'o', 'w', 'n'};

    // Adds a reference and hands out the object when it offers the interface
    // iid; otherwise kNoInterface and a null object.
    virtual tresult queryInterface(const TUID iid, void** object) = 0;
    // Both return the new reference count; release destroys the object at 0.
    virtual std::uint32_t addRef() = 0;
    virtual std::uint32_t release() = 0;

protected:
    // Objects are destroyed through release (or their own class), never
    // through this interface.
    ~FUnknown() = default;
};

class IBStream : public FUnknown
{
public:
    static constexpr TUID iid = {'Q', 'u', 'i', 'n', 'd', 'e', 'l', '.', 'I', 'B', 'S', 't', 'r', 'e', 'a', 'm'};

    enum SeekMode : std::int32_t
    {
        kIBSeekSet = 0, // from the start
        kIBSeekCur = 1, // from the current position
        kIBSeekEnd = 2  // from the end
    };

    // The out pointers may be null.
    virtual tresult read(void* buffer, std::int32_t numBytes, std::int32_t* numBytesRead) = 0;
    virtual tresult write(void* buffer, std::int32_t numBytes, std::int32_t* numBytesWritten) = 0;
    virtual tresult seek(std::int64_t position, std::int32_t mode, std::int64_t* result) = 0;
    virtual tresult tell(std::int64_t* position) = 0;

protected:
    ~IBStream() = default;
};
} // namespace Quindel::Platform
