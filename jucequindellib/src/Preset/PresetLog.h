#pragma once

#include "Log/CLog.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
// Every message about preset files goes to the category "preset".
template <class... Pieces>
void LogPreset(int level, const Pieces&... pieces)
{
    CSingleton<CLog>::GetInstance()->Log("preset", level, pieces...);
}
} // namespace Quindel::JuceQuindelLib
