/*
 * Writes text into a fixed array; passing the array's size to the print functions cuts long text
 * and keeps the terminator.
 */
#include "mapping/ValueText.h"

#include <cstdarg>
#include <cstdio>

namespace Quindel::Processor
{

void ValueText::Set(const char* text)
{
    std::snprintf(mText.data(), mText.size(), "%s", text);
}

void ValueText::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(mText.data(), mText.size(), format, arguments);
    va_end(arguments);
}

} // namespace Quindel::Processor
