#pragma once

#include "Log/CLog.h"

namespace Quindel::UpdateManager
{
inline constexpr const char* kUpdateManagerCategory = "update_manager";

// The logger the update manager writes to.
inline CLog& ManagerLog()
{
    return *CSingleton<CLog>::GetInstance();
}
} // namespace Quindel::UpdateManager
