#pragma once

#include <string>

namespace Quindel::Testing
{
// Holds an exclusive flock on an existing file while it lives, as a save
// under way holds its temporary twin. Throws when the file cannot be opened
// or is held already.
class HeldFile
{
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    int mDescriptor;
};

// Whether a shared flock on the file can be taken without waiting: no
// exclusive holder has it. False too when it cannot be opened.
bool IsFileFree(const std::string& path);
} // namespace Quindel::Testing
