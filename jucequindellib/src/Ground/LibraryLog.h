#pragma once

#include "Log/CLog.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib::Ground
{
// The logger categories of the library's lines.
inline constexpr const char* kGuiLog = "gui";
inline constexpr const char* kParametersLog = "parameters";
inline constexpr const char* kPresetLog = "preset";

// The process's logger.
inline CLog& Log()
{
    return *CSingleton<CLog>::GetInstance();
}
} // namespace Quindel::JuceQuindelLib::Ground
