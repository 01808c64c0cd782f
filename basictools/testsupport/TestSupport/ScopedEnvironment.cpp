/*
 * Restores a variable's former state, telling unset from empty. The name is kept as a pointer, so
 * its text must outlive the object.
 */
#include "TestSupport/ScopedEnvironment.h"

#include <cstdlib>

namespace Quindel::Testing
{
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : mName(name)
{
    if (const char* old = std::getenv(name))
        mOld = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (mOld)
        ::setenv(mName, mOld->c_str(), 1);
    else
        ::unsetenv(mName);
}
} // namespace Quindel::Testing
