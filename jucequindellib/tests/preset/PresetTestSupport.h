/*
 * Helpers for tests that work on the disk or read the console output. Each class undoes its effect
 * in its destructor, so the state is restored even when an assertion ends a test early. The two
 * functions move raw bytes, without newline translation.
 */
#pragma once

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace Quindel::Testing
{
// A fresh folder under the temporary folder, removed with its content.
class TempFolder
{
public:
    TempFolder()
        : mPath(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("quindel-%%%%-%%%%-%%%%"))
    {
        boost::filesystem::create_directories(mPath);
    }
    ~TempFolder()
    {
        // The error-code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test program.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return mPath.string(); }
    std::string operator/(const std::string& relative) const { return (mPath / relative).string(); }

private:
    boost::filesystem::path mPath;
};

// Collects what is written to standard output while it lives.
class CoutCapture
{
public:
    // mBuffer has to be declared before mPrevious, because this initialiser already uses its
    // buffer.
    CoutCapture() : mPrevious(std::cout.rdbuf(mBuffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(mPrevious); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string Text() const { return mBuffer.str(); }

private:
    std::ostringstream mBuffer;
    std::streambuf* mPrevious;
};

inline std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << bytes;
}
} // namespace Quindel::Testing
