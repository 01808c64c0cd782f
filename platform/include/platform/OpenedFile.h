#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quindel::Platform
{
// A file opened for reading, with the status taken once at opening, so that a
// caller reads a small file whole with one open, one status and as few reads
// as its size needs. Closed when the object goes.
class OpenedFile
{
public:
    explicit OpenedFile(const std::string& path);
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    bool IsOpen() const { return mDescriptor >= 0; }
    // From the status taken at opening; false for a file that did not open.
    bool IsRegular() const { return mRegular; }
    bool IsFolder() const { return mFolder; }
    // The size at opening (0 unless regular).
    std::uint64_t GetSize() const { return mSize; }

    // Reads up to count bytes, retrying interrupted reads: fewer only at the
    // end of the file; -1 on an error (what was read before it is in buffer).
    std::int64_t Read(char* buffer, std::size_t count);

private:
    int mDescriptor = -1;
    bool mRegular = false;
    bool mFolder = false;
    std::uint64_t mSize = 0;
};
} // namespace Quindel::Platform
