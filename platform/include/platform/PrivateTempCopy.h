#pragma once

#include <string>

namespace Quindel::Platform
{
// A copy of a file in a folder of its own, made with mkdtemp under the
// temporary known folder (readable by the user only) and created exclusively,
// so that no other user can plant or redirect it. Copy and folder are removed
// when the object goes.
class PrivateTempCopy
{
public:
    // Copies source into <temp>/<name>.XXXXXX/<name>.
    PrivateTempCopy(const std::string& source, const std::string& name);
    PrivateTempCopy(const PrivateTempCopy&) = delete;
    PrivateTempCopy& operator=(const PrivateTempCopy&) = delete;
    ~PrivateTempCopy();

    bool IsValid() const { return mError.empty(); }
    // The copy's path; when the copy failed, where it was to be made.
    const std::string& GetPath() const { return mPath; }
    // Why the copy failed; empty when it succeeded.
    const std::string& GetError() const { return mError; }

private:
    bool MakeFolder(const std::string& name);
    bool CopyInto(const std::string& source);
    void Fail(const std::string& what);

    std::string mFolder;
    std::string mPath;
    std::string mError;
};
} // namespace Quindel::Platform
