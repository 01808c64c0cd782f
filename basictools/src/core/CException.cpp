/*
 * Builds the text once in the constructor, so what() only returns a stored pointer.
 */
#include "core/CException.h"

namespace Quindel
{
CException::CException(const std::string& message, const std::string& place, int line)
    : mText(message + "(" + place + "::Line " + std::to_string(line) + ")")
{
}

const char* CException::what() const noexcept
{
    return mText.c_str();
}
} // namespace Quindel
