#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace Quindel::Testing
{
// Sends standard output into a text buffer for the lifetime, then puts the
// previous buffer back.
class CoutCapture
{
public:
    CoutCapture() : mSaved(std::cout.rdbuf(mText.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(mSaved); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string Text() const { return mText.str(); }

private:
    std::ostringstream mText;
    std::streambuf* mSaved;
};
} // namespace Quindel::Testing
