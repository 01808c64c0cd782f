#pragma once

#include <exception>
#include <string>

namespace Quindel
{
// The maker's exception: what() is the message followed, without a blank, by
// "(", the place, "::Line ", the line and ")".
class CException : public std::exception
{
public:
    CException(const std::string& message, const std::string& place, int line);

    const char* what() const noexcept override;

private:
    std::string mText;
};
} // namespace Quindel
